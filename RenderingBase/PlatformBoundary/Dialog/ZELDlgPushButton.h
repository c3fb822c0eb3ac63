#pragma once
// The toolkit's push button: a Qt push button showing the title.
//
// Each click (press and release on the button) sends the activate notification to the
// father. With ZELDlgPshRepeat the button repeats while it is held: each repetition sends
// the repetitive notification, the final release the activate notification. A button
// that the user cannot see or that is not sensitive (itself or a parent) ignores clicks.
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"
#include "ZELNotification.h"

constexpr ZELUInt64 ZELDlgPshRepeat = 0x40000;

class QPushButton;

class ZELDIALOG_EXPORT ZELDlgPushButton : public ZELDlgControl
{
public:
    ZELDlgPushButton(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgPushButton() override;

    ZELNotification* GetPushBActivateNotification() const { return _activateNotification.get(); }
    ZELNotification* GetPushBRepetitiveNotification() const { return _repetitiveNotification.get(); }

    // Acting as the user: a left-button press and release at the button's centre, as
    // real Qt mouse events. True when the button was activated.
    bool SimulateUserPress();
    // Holding a repeating button for `repetitions` repetitions, then releasing it. The
    // press and release are real mouse events; the repetitions (which Qt times with a
    // clock) run the same handler as Qt's repetition. True when the button was activated.
    bool SimulateUserHold(int repetitions);

    QPushButton* GetButton() const;
    const char* GetResourceFilename(int level) const override;

protected:
    void TitleChanged() override;

private:
    void UserClicked(bool repetition);

    int _activations = 0;
    ZELRef<ZELNotification> _activateNotification, _repetitiveNotification;
};
