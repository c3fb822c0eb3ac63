#pragma once
// An event handler that calls a member function of a widget, holding only a weak
// reference to it: once that widget is destroyed the handler calls nothing, however
// long the publisher keeps it.
//
//   ZELSYPEventHandler* h = ZELVidMethodHandler<Panel>::Create(this, &Panel::SliderCB);
//   slider->AddHandler(ZELVidCtlAbstractSlider::ValueChanged(), h, 0);
//   h->Release(); // the slider keeps its own reference
//
// The method receives the sender and the arguments, and the widget is held for the
// duration of the call, so a method that releases the last outside reference to its
// own widget finishes safely.
#include "ZELSYPEventArgs.h"
#include "ZELSYPEventHandler.h"
#include "ZELVidWeakRef.h"

template <class T>
class ZELVidMethodHandler : public ZELSYPEventHandler
{
public:
    using Method = void (T::*)(ZELBaseUnknown* sender, ZELSYPEventArgs* args);

    // A new handler with one reference owned by the caller, or null for a null
    // widget or method.
    static ZELVidMethodHandler* Create(T* widget, Method method)
    {
        if (!widget || !method)
            return nullptr;
        return new ZELVidMethodHandler(widget, method);
    }

    void Invoke(ZELBaseUnknown* sender, ZELBaseUnknown* arguments) override
    {
        auto* args = dynamic_cast<ZELSYPEventArgs*>(arguments);
        if (!args)
            return;
        T* widget = _widget.Get();
        if (!widget)
            return;
        widget->AddRef();
        (widget->*_method)(sender, args);
        widget->Release();
    }

    bool IsTargetAlive() const { return static_cast<bool>(_widget); }

protected:
    ~ZELVidMethodHandler() override = default;

private:
    ZELVidMethodHandler(T* widget, Method method) : _widget(widget), _method(method) {}

    ZELVidWeakRef<T> _widget;
    Method _method;
};
