#pragma once
// The toolkit's check button: a Qt check box showing the title.
//
// States: ZELDlgChkChecked (0x40000) and ZELDlgChkUnchecked (0x80000); a new check button
// is unchecked. Each click of the user toggles the state and sends the modify
// notification to the father. SetState with another value is refused; SetState with
// the current state changes nothing and sends nothing; with a new state it notifies
// only when the notify flag is non-zero.
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"
#include "ZELNotification.h"

constexpr unsigned long ZELDlgChkChecked = 0x40000;
constexpr unsigned long ZELDlgChkUnchecked = 0x80000;

class QCheckBox;

class ZELDIALOG_EXPORT ZELDlgCheckButton : public ZELDlgControl
{
public:
    ZELDlgCheckButton(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgCheckButton() override;

    HRESULT SetState(unsigned long state, int notify = 0);
    unsigned long GetState() const { return _state; }

    ZELNotification* GetChkBModifyNotification() const { return _modifyNotification.get(); }

    // Acting as the user: a click at the check box's centre, as real Qt mouse events.
    // True when the state changed.
    bool SimulateUserPress();

    QCheckBox* GetCheckBox() const;
    const char* GetResourceFilename(int level) const override;

protected:
    void TitleChanged() override;

private:
    void UserToggled();
    void ShowState();

    unsigned long _state = ZELDlgChkUnchecked;
    ZELRef<ZELNotification> _modifyNotification;
};
