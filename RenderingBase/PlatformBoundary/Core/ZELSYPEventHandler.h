#pragma once
// A counted object that a publisher calls each time one of its events fires.
//
// Whoever subscribes a handler gives the publisher a reference (the publisher keeps
// it until the subscription ends or the publisher goes) and usually drops its own.
// A handler that calls a method of some object holds only a weak reference to it, so
// a handler that outlives its object calls nothing.
#include "ZELCore_export.h"
#include "ZELBaseUnknown.h"

class ZELCORE_EXPORT ZELSYPEventHandler : public ZELBaseUnknown
{
public:
    // `sender` is the object whose event fired; `arguments` the event's arguments, a
    // ZELSYPEventArgs or a class derived from it (a handler checks before casting).
    virtual void Invoke(ZELBaseUnknown* sender, ZELBaseUnknown* arguments) = 0;

protected:
    ~ZELSYPEventHandler() override = default;
};
