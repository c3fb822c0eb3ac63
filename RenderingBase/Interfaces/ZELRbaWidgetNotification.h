#pragma once
// The notification of the widget-framework composites of the library (the slider with
// spinner widget): made once by its sender, sent every time, carrying no data. The
// receiver compares it with the sender's accessor and reads the value back.
#include "ZELRbaDlgComponent_export.h"
#include "ZELMetaClass.h"
#include "ZELNotification.h"

class ZELRBADLGCOMPONENT_EXPORT ZELRbaWidgetNotification : public ZELNotification
{
    ZEL_DECLARE_META_CLASS(ZELRbaWidgetNotification)

public:
    ZELRbaWidgetNotification();
    const char* GetNotificationClassName() const override { return ClassName(); }

protected:
    ~ZELRbaWidgetNotification() override;
};
