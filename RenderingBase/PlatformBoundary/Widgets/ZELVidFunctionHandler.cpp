/*
 * Forwards an event to the stored callable once both untyped pointers prove to be the expected
 * widget types.
 */
#include "ZELVidFunctionHandler.h"
#include "ZELVidEventArgs.h"
#include "ZELVidWidget.h"

void ZELVidFunctionHandler::Invoke(ZELBaseUnknown* sender, ZELBaseUnknown* arguments)
{
    auto* widget = dynamic_cast<ZELVidWidget*>(sender);
    auto* args = dynamic_cast<ZELVidEventArgs*>(arguments);
    if (!widget || !args || !_function)
        return;
    _function(widget, args);
}
