#pragma once
// The toolkit's radio button: a Qt radio button showing the title.
//
// The radio buttons with the same parent form one group: checking one unchecks the
// others. States as the check button's: ZELDlgChkChecked (0x40000) and
// ZELDlgChkUnchecked (0x80000); a new radio button is unchecked.
//
// When the user clicks an unchecked radio button it becomes checked and sends its modify
// notification to its father; the radio buttons that it unchecks send nothing (a
// listener hears one notification per choice, from the chosen button). A click on the
// checked radio button changes nothing and sends nothing. SetState(checked) unchecks the
// others of the group silently too; SetState(unchecked) may leave the group with no
// checked button. Other states are refused.
#include "ZELDialog_export.h"
#include "ZELDlgCheckButton.h"
#include "ZELDlgControl.h"
#include "ZELNotification.h"

class QRadioButton;

class ZELDIALOG_EXPORT ZELDlgRadioButton : public ZELDlgControl
{
public:
    ZELDlgRadioButton(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgRadioButton() override;

    HRESULT SetState(unsigned long state, int notify = 0);
    unsigned long GetState() const { return _state; }

    ZELNotification* GetRadBModifyNotification() const { return _modifyNotification.get(); }

    // Acting as the user: a click at the radio button's centre, as real Qt mouse events.
    // True when the radio button became checked.
    bool SimulateUserPress();

    QRadioButton* GetRadioButton() const;
    const char* GetResourceFilename(int level) const override;

protected:
    void TitleChanged() override;

private:
    void UserClicked();
    void ShowState();
    void UncheckSiblings();

    unsigned long _state = ZELDlgChkUnchecked;
    ZELRef<ZELNotification> _modifyNotification;
};
