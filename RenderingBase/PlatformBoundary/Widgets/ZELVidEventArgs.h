#pragma once
// The arguments that a widget hands to the handlers of one of its events: the event's
// name and the origin of the change. Handlers that only need "it happened" ignore them.
#include "ZELWidgets_export.h"
#include "ZELSYPEventArgs.h"
#include "ZELVidChangeOrigin.h"

#include <cstring>

class ZELWIDGETS_EXPORT ZELVidEventArgs : public ZELSYPEventArgs
{
public:
    ZELVidEventArgs() = default;

    static const char* ClassName() { return "ZELVidEventArgs"; }
    const char* GetNotificationClassName() const override { return ClassName(); }
    bool IsAKindOf(const char* className) const override
    {
        return (className && std::strcmp(className, ClassName()) == 0) || ZELSYPEventArgs::IsAKindOf(className);
    }

    // The event's name as the publisher declares it, e.g. "ValueChanged".
    const char* GetEventName() const { return _event ? _event : ""; }
    ZELVidChangeOrigin GetOrigin() const { return _origin; }
    bool IsUserChange() const { return _origin == ZELVidChangeOrigin::User; }

    void Set(const char* event, ZELVidChangeOrigin origin)
    {
        _event = event;
        _origin = origin;
    }

protected:
    ~ZELVidEventArgs() override = default;

private:
    const char* _event = nullptr;
    ZELVidChangeOrigin _origin = ZELVidChangeOrigin::Program;
};
