#pragma once
// The notification of the widget image document selector (ZELRbaImageDocImmSelector):
// made once by the selector, sent every time, carrying no data. The receiver compares it
// with the selector's GetEditModifyNotification() and reads the document back.
#include "ZELRbaDlgComponent_export.h"
#include "ZELMetaClass.h"
#include "ZELNotification.h"

class ZELRBADLGCOMPONENT_EXPORT ZELRbaTextureModifyNotification : public ZELNotification
{
    ZEL_DECLARE_META_CLASS(ZELRbaTextureModifyNotification)
public:
    ZELRbaTextureModifyNotification();
    const char* GetNotificationClassName() const override { return ClassName(); }

protected:
    ~ZELRbaTextureModifyNotification() override;
};
