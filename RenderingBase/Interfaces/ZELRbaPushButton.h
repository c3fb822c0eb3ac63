#pragma once
// A graphic button (ZELRbaButton) that looks sunken while the mouse button is held on it
// and raised again at the release, and reports every release with its activate
// notification, sent to its father. The pointer's position at the release is not looked
// at: a press followed by a release anywhere activates the button. The second press of
// a double click counts as a release, so a double click activates it twice, as a
// toolkit's push button does. A press that the viewer drops before the release (the
// button or a parent disabled or hidden, a modal window, the mouse lost) raises the
// button again without activating it.
//
// The repetitive notification exists so that listeners can register for it; the button
// does not repeat and never sends it.
#include "ZELRbaDlgComponent_export.h"
#include "ZELRbaButton.h"

// Style bit kept in the style word for callers that ask for auto-repeat; it has no effect.
constexpr ZELUInt64 ZELRbaPushButtonRepeatStyle = 0x40000;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaPushButton : public ZELRbaButton
{
public:
    // As ZELRbaButton's; ZELRbaPushButtonRepeatStyle is kept besides the flat bit.
    ZELRbaPushButton(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                     ZELUInt64 style);
    ~ZELRbaPushButton() override;

    // The objects this button sends, so that listeners can recognise them.
    ZELNotification* GetPushBActivateNotification() const { return _activateNotification; }
    ZELNotification* GetPushBRepetitiveNotification() const { return _repetitiveNotification; }

protected:
    void BeginManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;
    void EndManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;
    void CancelManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;

private:
    ZELNotification* _activateNotification = nullptr;
    ZELNotification* _repetitiveNotification = nullptr;
};
