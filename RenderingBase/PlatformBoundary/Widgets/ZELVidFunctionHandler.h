#pragma once
// An event handler that calls a callable: the simplest way to connect an event of a
// widget to code that is not a widget (a binding, a test, a benchmark).
//
//   slider->Connect(ZELVidCtlAbstractSlider::ValueChanged(),
//                   [&](ZELVidWidget* sender, ZELVidEventArgs* args) { ... });
//
// The callable runs with the sending widget and the event's arguments. Whatever it
// captures must outlive the subscription (see ZELVidMethodHandler for a handler that
// holds only a weak reference to a widget).
#include "ZELWidgets_export.h"
#include "ZELSYPEventHandler.h"

#include <functional>
#include <utility>

class ZELVidWidget;
class ZELVidEventArgs;

class ZELWIDGETS_EXPORT ZELVidFunctionHandler : public ZELSYPEventHandler
{
public:
    using Function = std::function<void(ZELVidWidget* sender, ZELVidEventArgs* args)>;

    explicit ZELVidFunctionHandler(Function function) : _function(std::move(function)) {}

    // Calls the callable when the sender is a widget and the arguments are a widget
    // event's; anything else is not ours and is ignored.
    void Invoke(ZELBaseUnknown* sender, ZELBaseUnknown* arguments) override;
    // The same without the checks, for a publisher that knows what it sends.
    void InvokeFromWidget(ZELVidWidget* sender, ZELVidEventArgs* args)
    {
        if (_function)
            _function(sender, args);
    }

protected:
    ~ZELVidFunctionHandler() override = default;

private:
    Function _function;
};
