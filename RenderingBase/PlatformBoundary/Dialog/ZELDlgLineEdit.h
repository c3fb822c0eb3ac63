#pragma once
// The text field under the spinner and the editor: a QLineEdit that tells its owner when
// it gains or loses the keyboard focus, and that can size itself to a number of
// characters. The owner detaches itself before it goes, so that no event of a field
// being torn down reaches it.
#include "ZELDialog_export.h"
#include <QLineEdit>

#include <functional>

class ZELDIALOG_EXPORT ZELDlgLineEdit : public QLineEdit
{
public:
    explicit ZELDlgLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    // Called after Qt's own handling of the focus change (true: focus gained).
    void SetFocusHandler(std::function<void(bool)> handler) { _focus = std::move(handler); }
    void Detach() { _focus = nullptr; }

    // The width that shows `characters` of `sample` with the style's frame and margins;
    // 0 lifts the fixed width.
    void SetVisibleCharacters(int characters, QChar sample);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(bool)> _focus;
};
