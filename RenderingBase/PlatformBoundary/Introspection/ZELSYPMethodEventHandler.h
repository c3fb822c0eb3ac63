#pragma once
// An event handler that calls a member function of an object of class T, holding only a
// weak reference to it: once the object is gone the handler calls nothing, however long
// the publisher keeps it. T derives from ZELBaseUnknown and has a meta-class (or is one
// of the classes ZELMetaObjectOf knows).
//
// This is the handler that a class's event-handler factory returns for a style template:
//
//     static ZELSYPEventHandler* MakeOnSliderValueChanged(ZELBaseUnknown* object)
//     {
//         return ZELSYPMethodEventHandler<Control>::Create(object, &Control::OnSliderValueChanged);
//     }
//
// Create reports a null object, or one that is not a T, with Check_Pointer_Failed__ and
// returns null. When the event fires, Invoke:
//   1. refuses arguments that are not a ZELSYPEventArgs (Check_Pointer_Failed__);
//   2. refuses to run without a method (Check_TRUE_Failed__);
//   3. does nothing when the object is gone; refuses an object that is no longer a T
//      (Check_Pointer_Failed__);
//   4. calls the method with the sender and the arguments, holding a reference on the
//      object for the duration of the call (so a method that drops the last outside
//      reference to its own object finishes safely).
#include "ZELBaseUnknown_WR.h"
#include "ZELCheck.h"
#include "ZELMetaClass.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPEventHandler.h"

#include <new>

template <class T>
class ZELSYPMethodEventHandler : public ZELSYPEventHandler
{
public:
    using Method = void (T::*)(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);

    // A new handler with one reference owned by the caller, or null (see above).
    static ZELSYPEventHandler* Create(ZELBaseUnknown* object, Method method)
    {
        if (!object) {
            Check_Pointer_Failed__("event handler factory: no object to bind", __FILE__, __LINE__);
            return nullptr;
        }
        if (!ZELSysDynamicCast<T>(object)) {
            Check_Pointer_Failed__("event handler factory: the object is not of the handler's class", __FILE__,
                                   __LINE__);
            return nullptr;
        }
        return new (std::nothrow) ZELSYPMethodEventHandler(object, method);
    }

    void Invoke(ZELBaseUnknown* sender, ZELBaseUnknown* arguments) override
    {
        auto* args = ZELSysDynamicCast<ZELSYPEventArgs>(arguments);
        if (!args) {
            Check_Pointer_Failed__("event handler: the arguments are not a ZELSYPEventArgs", __FILE__, __LINE__);
            return;
        }
        if (!_method) {
            Check_TRUE_Failed__("event handler: no method to call", __FILE__, __LINE__);
            return;
        }
        const ZELRef<ZELBaseUnknown> held = _object.Lock();
        if (!held)
            return;
        T* target = ZELSysDynamicCast<T>(held.get());
        if (!target) {
            Check_Pointer_Failed__("event handler: the bound object is not of the handler's class", __FILE__,
                                   __LINE__);
            return;
        }
        (target->*_method)(sender, args);
    }

    // True while the bound object lives.
    bool IsBound() const { return static_cast<bool>(_object); }

protected:
    ~ZELSYPMethodEventHandler() override = default;

private:
    ZELSYPMethodEventHandler(ZELBaseUnknown* object, Method method) : _object(object), _method(method) {}

    ZELBaseUnknown_WR _object;
    Method _method;
};
