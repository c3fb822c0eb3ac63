#pragma once
// One attribute of a widget of a style bound to one property of the styled control.
//
// The property is the truth. Pull reads it through the control's property table (its
// getter) and shows it in the widget as a program change; the style builder pulls on
// each announcement of the property and when the control is first shown. When the user
// changes the attribute (the attribute's user event), Push writes the widget's value
// through the property's setter and then pulls, so the widget ends showing what the
// control holds, whether the control took the value, adjusted it or refused it.
//
// Value kinds. A property is read into an attribute as follows; other pairs (points and
// interfaces, or a text into a number) cannot be bound:
//
//     attribute   property    read                        written back by the user
//     int         int         as is                       as is
//     int         double      rounded to nearest, held    as a double
//                             within the int range (NaN
//                             reads 0)
//     double      double      as is                       as is
//     double      int         as a double                 rounded, held within int
//     text        text        as is                       as is
//     text        double      "%g"                        no
//     text        int         "%d"                        no
//
// A read-only property (or a pair the table says is not written back) is shown only: a
// user change of the widget is undone by pulling the property again.
#include "ZELStyles_export.h"
#include "ZELBaseUnknown_WR.h"
#include "ZELVidStyleWidgetKind.h"
#include "ZELVidWeakRef.h"

#include <memory>
#include <string>

class ZELSYPProperty;
class ZELVidWidget;

class ZELSTYLES_EXPORT ZELVidStyleBinding
{
public:
    // A binding, or null with `why` set when the property's type cannot be shown in the
    // attribute (see the table above).
    static std::shared_ptr<ZELVidStyleBinding> Create(ZELBaseUnknown* control, ZELVidWidget* widget,
                                                      const ZELVidStyleAttribute* attribute,
                                                      const ZELSYPProperty* property, std::string& why);

    const ZELSYPProperty* GetProperty() const { return _property; }
    const ZELVidStyleAttribute* GetAttribute() const { return _attribute; }
    // The widget, or null once it is gone.
    ZELVidWidget* GetWidget() const { return _widget.Get(); }
    // Whether a user change of the widget is written to the property.
    bool WritesBack() const { return _writesBack; }

    // See above. False when the control or the widget is gone, or the read failed.
    bool Pull();
    void Push();

    ZELVidStyleBinding(ZELBaseUnknown* control, ZELVidWidget* widget, const ZELVidStyleAttribute* attribute,
                       const ZELSYPProperty* property, bool writesBack);

private:
    ZELBaseUnknown_WR _control;
    ZELVidWeakRef<ZELVidWidget> _widget;
    const ZELVidStyleAttribute* _attribute;
    const ZELSYPProperty* _property;
    bool _writesBack;
};
