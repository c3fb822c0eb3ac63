#pragma once
// The text field under the spinner and the editor: a QLineEdit that tells its owner when
// it gains or loses the keyboard focus and when Enter is pressed, and that can size itself
// to a number of characters. The owner detaches itself before it goes, so that no event of
// a field being torn down reaches it.
//
// Enter is the owner's commit, and a listener of that commit may destroy the owner and this
// field with it (a panel rebuilding its rows): the field takes the key itself and touches
// nothing of its own after the handler, where QLineEdit's returnPressed would go on using
// the field after emitting the signal.
#include "ZELDialog_export.h"
#include <QLineEdit>

#include <functional>

class ZELDIALOG_EXPORT ZELDlgLineEdit : public QLineEdit
{
public:
    explicit ZELDlgLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    // Called after Qt's own handling of the focus change (true: focus gained).
    void SetFocusHandler(std::function<void(bool)> handler) { _focus = std::move(handler); }
    // Called for Enter (Return or the keypad's Enter), instead of QLineEdit's handling.
    void SetEnterHandler(std::function<void()> handler) { _enter = std::move(handler); }
    void Detach()
    {
        _focus = nullptr;
        _enter = nullptr;
    }

    // The width that shows `characters` of `sample` with the style's frame and margins;
    // 0 lifts the fixed width.
    void SetVisibleCharacters(int characters, QChar sample);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(bool)> _focus;
    std::function<void()> _enter;
};
