#pragma once
// The style layer of the widget framework: it builds a control's look from a style of a
// style file (ZELVidCtl::SetCustomStyle) and keeps the widgets it made bound to the
// control's properties.
//
// It is installed as ZELVidCtl's style builder when this library is loaded (Install does
// it again, after a test removed it). For SetCustomStyle(file, style, variant) it:
//   1. reads `file` from the resource path (ZELVidStyleFile, read once and kept);
//   2. picks the style of that name (and variant) for the control's class;
//   3. removes the widgets and bindings of a style built before on the same control;
//   4. makes the style's widgets as children of the control, in file order, with their
//      literal settings, grid cells and weights;
//   5. binds each <bind> to the property of that name in the control's property table
//      (its meta-class, whose table is loaded through the class dictionary when needed)
//      and subscribes, for the attributes a user changes, the write-back through the
//      property's setter (ZELVidStyleBinding);
//   6. connects each <on> to the control's event handler of that name, which the widget
//      then keeps (bindings of a widget are subscribed before its connections, so a
//      handler already sees the value the user's change wrote);
//   7. listens to the control's announcements (ZELSYPIntrospectableAdapter): each
//      announced property is read again into every attribute bound to it.
//
// Values are first read into the widgets when the control's view is first shown, or by
// Refresh; not while SetCustomStyle runs. A control sets its style in its constructor,
// before anyone has given it values, and reading its properties there would run its
// getters (and write their trace lines) on an object still being made.
//
// Failures. A file that is missing or refused, or without a style of that name for the
// control, gives a host trace Error line and E_FAIL, and the control has no style
// widgets. Otherwise the style is built and S_OK returned, leaving out, each with an
// Error line "<file>:<line>: <reason>": a widget the framework cannot make (with what it
// holds), a binding to a property the control does not have or whose type the attribute
// cannot show, and a connection to a handler the control does not have.
#include "ZELStyles_export.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <string>
#include <vector>

class ZELVidCtl;

class ZELSTYLES_EXPORT ZELVidStyleBuilder
{
public:
    // Makes this layer ZELVidCtl's style builder.
    static void Install();

    // What ZELVidCtl::SetCustomStyle calls; see above.
    static HRESULT Build(ZELVidCtl* control, const ZELUnicodeString& file, const ZELUnicodeString& style,
                         const ZELUnicodeString& variant);

    // Reads every bound property into its widget now; returns how many were read.
    static int Refresh(ZELVidCtl* control);

    // Destroys the widgets of the control's style and ends its bindings.
    static void Remove(ZELVidCtl* control);

    struct BindingInfo
    {
        std::string widget;    // the bound widget's name
        std::string attribute; // its bound attribute
        std::string property;  // the control's property
        bool writesBack;       // a user change is written to the property
    };
    // The control's bindings, in the order of the style.
    static std::vector<BindingInfo> GetBindings(const ZELVidCtl* control);
};
