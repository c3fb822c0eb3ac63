#pragma once
// A dialog: a top-level window with the children's area above a row of buttons. Its
// parent may be null; with a parent, the window stays in front of the parent's window.
// A new dialog is hidden: SetVisibility(ZELDlgShow) or (ZELDlgShowRaised) shows it.
//
// The buttons come from the style bits:
//   ZELDlgWndBtnOK     0x200   an OK button
//   ZELDlgWndBtnCancel 0x400   a Cancel button
//   ZELDlgWndBtnApply  0x800   an Apply button
//   ZELDlgFraGrid      0x001   the children are laid out by their grid constraints (as in
//                              a frame, constraints are honoured in every dialog)
// Other bits are kept in GetStyle without effect.
//
// When the user presses a button, the dialog sends its OK, Apply or Cancel notification
// to itself: its own registrations see it first, and when none takes it, it goes on to
// the father and up the tree as every notification does. The dialog neither hides nor
// closes on these buttons: the listener decides (and usually requests the delayed
// destruction). When the user closes the window (its close button, or Escape without a
// Cancel button), the dialog hides itself first and then sends the window-close
// notification the same way; Escape with a Cancel button presses Cancel.
#include "ZELDialog_export.h"
#include "ZELDialog.h"
#include "ZELDlgLayout.h"
#include "ZELNotification.h"

#include <memory>

class QGridLayout;
class QPushButton;

constexpr ZELUInt64 ZELDlgWndBtnOK = 0x200;
constexpr ZELUInt64 ZELDlgWndBtnCancel = 0x400;
constexpr ZELUInt64 ZELDlgWndBtnApply = 0x800;

class ZELDIALOG_EXPORT ZELDlgDialog : public ZELDialog
{
public:
    ZELDlgDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgDialog() override;

    ZELNotification* GetDiaOKNotification() const { return _okNotification.get(); }
    ZELNotification* GetDiaAPPLYNotification() const { return _applyNotification.get(); }
    ZELNotification* GetDiaCANCELNotification() const { return _cancelNotification.get(); }
    ZELNotification* GetWindCloseNotification() const { return _closeNotification.get(); }

    HRESULT SetGridRowResizable(int row, int resizable = 1);
    HRESULT SetGridColumnResizable(int column, int resizable = 1);
    // As a frame's (ZELDlgFrame.h): what is pending is applied first.
    bool GetChildCell(const ZELDialog* child, ZELDlgCell& cell) const;
    QGridLayout* GetGridLayout() const;

    // The buttons' widgets, null when the style has no such button.
    QPushButton* GetOKButton() const { return _ok; }
    QPushButton* GetApplyButton() const { return _apply; }
    QPushButton* GetCancelButton() const { return _cancel; }

    // Acting as the user with real Qt events: a click on a button, Escape, or a close
    // request of the window (as its title bar's close button sends). True when the
    // dialog took the action.
    bool SimulateUserPressOK();
    bool SimulateUserPressApply();
    bool SimulateUserPressCancel();
    bool SimulateUserEscape();
    bool SimulateUserClose();

    QWidget* GetChildContainer() const override { return _content; }
    const char* GetResourceFilename(int level) const override;

protected:
    void ChildLayoutChanged(ZELDialog* child) override;
    void ChildRemoved(ZELDialog* child) override;

private:
    friend class ZELDlgDialogView;
    void UserButton(ZELNotification* notification);
    bool UserClose();
    bool UserEscape();
    bool PressButton(QPushButton* button);

    QWidget* _content = nullptr;
    QGridLayout* _grid = nullptr;
    std::unique_ptr<ZELDlgLayout> _layout;
    QPushButton* _ok = nullptr;
    QPushButton* _apply = nullptr;
    QPushButton* _cancel = nullptr;
    int _actions = 0;
    ZELRef<ZELNotification> _okNotification, _applyNotification, _cancelNotification, _closeNotification;
};
