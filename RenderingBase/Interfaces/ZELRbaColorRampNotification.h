#pragma once
// What a colour ramp (ZELRbaColorRamp) dispatches, through the event subscription, when
// the user changes one of its cursors. Subscribe on the ramp by class name:
//
//     AddCallback(ramp, ZELRbaColorRampNotification::ClassName(), &Panel::RampChangedCB, nullptr);
//
// and read GetEventName and GetCursorIndex during the call: the object lives only for the
// dispatch (keep a copy, never a pointer).
#include "ZELRbaDlgComponent_export.h"
#include "ZELMetaClass.h"
#include "ZELNotification.h"

class ZELRBADLGCOMPONENT_EXPORT ZELRbaColorRampNotification : public ZELNotification
{
    ZEL_DECLARE_META_CLASS(ZELRbaColorRampNotification)

public:
    // Event names.
    static constexpr int ColorApplied = 0;  // a colour from the colour editor (Apply, OK)
    static constexpr int CursorChanged = 1; // moved, disabled, re-enabled; a width slider or an enable check

    ZELRbaColorRampNotification(int eventName, int cursorIndex);
    ZELRbaColorRampNotification(const ZELRbaColorRampNotification& other);
    ZELRbaColorRampNotification& operator=(const ZELRbaColorRampNotification& other);

    int GetEventName() const { return _eventName; }
    int GetCursorIndex() const { return _cursorIndex; }
    const char* GetNotificationClassName() const override { return ClassName(); }

protected:
    ~ZELRbaColorRampNotification() override;

private:
    int _eventName;
    int _cursorIndex;
};
