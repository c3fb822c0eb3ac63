/*
 * Carries one value between a styled control's property and a widget's attribute, converting
 * between int, double and text on the way. Create decides from the two kinds whether the pair can
 * be shown and whether the user may write it back; Pull and Push rely on that decision and do not
 * check the pair again. Both hold the control and the widget for the length of the call, and do
 * nothing when either is gone.
 */
#include "ZELVidStyleBinding.h"

#include "ZELSYPProperty.h"
#include "ZELVidWidget.h"

#include <climits>
#include <cmath>

namespace {

using Kind = ZELVidStyleValueKind;
using Type = ZELSYPValueType;

// Any pair allowed here needs a matching branch in Pull. Numbers can be shown as text, but text is
// not parsed into a number.
bool CanRead(Kind attribute, Type property)
{
    switch (attribute) {
    case Kind::Int:
    case Kind::Double: return property == Type::Int || property == Type::Double;
    case Kind::Text: return property == Type::UnicodeString || property == Type::Int || property == Type::Double;
    }
    return false;
}

// Narrower than CanRead by one case: a number shown as text is not written back, because Push has
// no conversion from text to a number.
bool CanWrite(Kind attribute, Type property)
{
    switch (attribute) {
    case Kind::Int:
    case Kind::Double: return property == Type::Int || property == Type::Double;
    case Kind::Text: return property == Type::UnicodeString;
    }
    return false;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN is tested first because it fails
// both comparisons below, and the limits come before std::lround because its result is unspecified
// when the value does not fit a long.
int RoundToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::lround(d));
}

const char* TypeName(Type t)
{
    switch (t) {
    case Type::Double: return "double";
    case Type::Int: return "int";
    case Type::UnicodeString: return "text";
    case Type::MathPoint2D: return "point";
    case Type::Interface: return "interface";
    }
    return "?";
}

} // namespace

std::shared_ptr<ZELVidStyleBinding> ZELVidStyleBinding::Create(ZELBaseUnknown* control, ZELVidWidget* widget,
                                                                const ZELVidStyleAttribute* attribute,
                                                                const ZELSYPProperty* property, std::string& why)
{
    if (!control || !widget || !attribute || !property) {
        why = "nothing to bind";
        return nullptr;
    }
    if (!CanRead(attribute->kind, property->GetValueType())) {
        why = "a " + std::string(TypeName(property->GetValueType())) + " property (" + property->GetTypeName() +
              ") cannot be shown in a " + ZELVidStyleValueKindName(attribute->kind) + " attribute";
        return nullptr;
    }
    // All three must hold: the attribute has an event that tells of user changes, the property has
    // a setter to use, and the value can be converted back. Otherwise the binding is still made,
    // for showing only.
    const bool writesBack = attribute->userEvent && !property->IsReadOnly() &&
                            CanWrite(attribute->kind, property->GetValueType());
    return std::make_shared<ZELVidStyleBinding>(control, widget, attribute, property, writesBack);
}

ZELVidStyleBinding::ZELVidStyleBinding(ZELBaseUnknown* control, ZELVidWidget* widget,
                                       const ZELVidStyleAttribute* attribute, const ZELSYPProperty* property,
                                       bool writesBack)
    : _control(control), _widget(widget), _attribute(attribute), _property(property), _writesBack(writesBack)
{
}

bool ZELVidStyleBinding::Pull()
{
    // The strong reference keeps the control alive until the end of the call, past the handlers
    // that showing the value may run.
    const ZELRef<ZELBaseUnknown> control = _control.Lock();
    ZELVidWidget* w = _widget.Get();
    if (!control || !w)
        return false;
    // Held: showing a value fires the widget's events, whose handlers may drop it.
    const ZELRef<ZELVidWidget> widget(w);
    ZELVidStyleValue shown;
    switch (_property->GetValueType()) {
    case Type::Int: {
        int i = 0;
        if (FAILED(_property->Get(control.get(), i)))
            return false;
        if (_attribute->kind == Kind::Int)
            shown = i;
        else if (_attribute->kind == Kind::Double)
            shown = static_cast<double>(i);
        else {
            ZELUnicodeString t;
            t.BuildFromNum(i);
            shown = t;
        }
        break;
    }
    case Type::Double: {
        double d = 0.0;
        if (FAILED(_property->Get(control.get(), d)))
            return false;
        // A property of 2.6 shows as 3 in an int attribute; the property itself keeps 2.6, since
        // Pull never writes to it.
        if (_attribute->kind == Kind::Int)
            shown = RoundToInt(d);
        else if (_attribute->kind == Kind::Double)
            shown = d;
        else {
            ZELUnicodeString t;
            t.BuildFromNum(d, "%g");
            shown = t;
        }
        break;
    }
    case Type::UnicodeString: {
        ZELUnicodeString t;
        if (FAILED(_property->Get(control.get(), t)))
            return false;
        shown = t;
        break;
    }
    case Type::MathPoint2D:
    case Type::Interface: return false; // refused by Create
    }
    _attribute->set(widget.get(), shown);
    return true;
}

void ZELVidStyleBinding::Push()
{
    const ZELRef<ZELBaseUnknown> control = _control.Lock();
    ZELVidWidget* w = _widget.Get();
    if (!control || !w)
        return;
    const ZELRef<ZELVidWidget> widget(w);
    if (_writesBack) {
        const ZELVidStyleValue value = _attribute->get(widget.get());
        // The value's own type chooses the branch, and the property's type then chooses the
        // setter. A double attribute at 2.6 on an int property is thus set as 3. What is neither
        // int nor double is taken as text, and std::get would throw on anything else.
        if (const int* i = std::get_if<int>(&value)) {
            if (_property->GetValueType() == Type::Int)
                _property->Set(control.get(), *i);
            else
                _property->Set(control.get(), static_cast<double>(*i));
        } else if (const double* d = std::get_if<double>(&value)) {
            if (_property->GetValueType() == Type::Double)
                _property->Set(control.get(), *d);
            else
                _property->Set(control.get(), RoundToInt(*d));
        } else {
            _property->Set(control.get(), std::get<ZELUnicodeString>(value));
        }
    }
    // Runs whatever became of the write, whose result is not looked at: the widget must end with
    // the property's value even if the control refused or adjusted it. In the example above it
    // would go from 2.6 to 3 once the control took the 3.
    Pull();
}
