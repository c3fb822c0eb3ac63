/*
 * Carries a read or write from a caller to the adapter function that the class registered. Member
 * Get and Set first check that the object belongs to the owner, while the by-name functions find
 * the descriptor through the object's own meta-class; both then meet in Read and Write. Typed
 * values must match the property's value type and go straight to an integer or text adapter, or
 * through a box for the boxed group. Handles take the ReadBoxed and WriteBoxed route, which boxes
 * or unboxes for the integer and text groups. Adapter pointers are called untested, relying on the
 * checks made when the descriptor was built.
 */
#include "ZELSYPProperty.h"

#include "ZELBoxing.h"
#include "ZELMetaClass.h"

#include <type_traits>

namespace {

// Left without a definition on purpose of use: only the specializations below give a C++ type its
// value type, so a typed Read or Write of another type cannot be built.
template <class T>
constexpr ZELSYPValueType TypeOf();
template <>
constexpr ZELSYPValueType TypeOf<double>() { return ZELSYPValueType::Double; }
template <>
constexpr ZELSYPValueType TypeOf<int>() { return ZELSYPValueType::Int; }
template <>
constexpr ZELSYPValueType TypeOf<ZELUnicodeString>() { return ZELSYPValueType::UnicodeString; }
template <>
constexpr ZELSYPValueType TypeOf<ZELMathPoint2D>() { return ZELSYPValueType::MathPoint2D; }

} // namespace

// A descriptor starts with a null owner, and until one is set this gives false, so member Get and
// Set answer E_INVALIDARG.
bool ZELSYPProperty::IsOfOwner(const ZELBaseUnknown* object) const
{
    return object && _owner && _owner->IsInstance(object);
}

template <class T>
HRESULT ZELSYPProperty::Read(ZELBaseUnknown* object, T& value) const
{
    // Compared before any adapter runs, so a refused read leaves `value` untouched. Reading an
    // "int" property into a double compares Int with Double and stops here.
    if (_valueType != TypeOf<T>())
        return ZEL_E_TYPEMISMATCH;
    // The compile-time test is needed because the int result would not suit each T. An int
    // property of the boxed group fails the inner test and goes on to the unboxing below.
    if constexpr (std::is_same_v<T, int>) {
        if (_group == ZELSYPPropertyGroup::Int) {
            value = _intGet(object);
            return S_OK;
        }
    }
    if constexpr (std::is_same_v<T, ZELUnicodeString>) {
        if (_group == ZELSYPPropertyGroup::Text) {
            value = _textGet(object);
            return S_OK;
        }
    }
    // Keeps a null _boxedGet from being called. Descriptors from the builder do not get this far
    // with another group, because their integer and text groups have value types Int and
    // UnicodeString and return above.
    if (_group != ZELSYPPropertyGroup::Boxed)
        return ZEL_E_TYPEMISMATCH;
    const ZELBaseUnknown_var boxed = _boxedGet(object);
    // A getter that boxes another type than its property's is the class's fault; the
    // caller gets no value rather than a converted one.
    return ZELBoxingOf<T>::Unbox(boxed, value) == 0 ? S_OK : ZEL_E_TYPEMISMATCH;
}

template <class T>
HRESULT ZELSYPProperty::Write(ZELBaseUnknown* object, const T& value) const
{
    if (_valueType != TypeOf<T>())
        return ZEL_E_TYPEMISMATCH;
    // Must precede the setter calls: the builder stores a null setter in a read-only property.
    if (_access == ZELSYPAccess::ReadOnly)
        return ZEL_E_READONLY;
    if constexpr (std::is_same_v<T, int>) {
        if (_group == ZELSYPPropertyGroup::Int) {
            _intSet(object, value);
            return S_OK;
        }
    }
    if constexpr (std::is_same_v<T, ZELUnicodeString>) {
        if (_group == ZELSYPPropertyGroup::Text) {
            _textSet(object, value);
            return S_OK;
        }
    }
    if (_group != ZELSYPPropertyGroup::Boxed)
        return ZEL_E_TYPEMISMATCH;
    // Setters return nothing, so S_OK says that the setter was called, not that the object kept
    // the value.
    _boxedSet(object, ZELBoxingOf<T>::Box(value));
    return S_OK;
}

// A handle has no TypeOf value, since it can carry a property of whatever type, so it bypasses the
// typed path. Both specializations must stand before the accessor macro is expanded, as that is
// where they are first used.
template <>
HRESULT ZELSYPProperty::Read(ZELBaseUnknown* object, ZELBaseUnknown_var& value) const
{
    return ReadBoxed(object, value);
}

template <>
HRESULT ZELSYPProperty::Write(ZELBaseUnknown* object, const ZELBaseUnknown_var& value) const
{
    return WriteBoxed(object, value);
}

HRESULT ZELSYPProperty::ReadBoxed(ZELBaseUnknown* object, ZELBaseUnknown_var& value) const
{
    switch (_group) {
    case ZELSYPPropertyGroup::Boxed:
        // Passed on as the getter gave it, without the comparison with the property's type that
        // the typed Read makes when it unboxes.
        value = _boxedGet(object);
        return S_OK;
    case ZELSYPPropertyGroup::Int:
        value = ZELBoxingOfint::Box(_intGet(object));
        return S_OK;
    case ZELSYPPropertyGroup::Text:
        value = ZELBoxingOfZELUnicodeString::Box(_textGet(object));
        return S_OK;
    }
    return E_FAIL;
}

// Tests the kind of box and converts nothing: a boxed int is refused for a "double" property.
bool ZELSYPProperty::AcceptsBox(const ZELBaseUnknown_var& value) const
{
    switch (_valueType) {
    case ZELSYPValueType::Double: return ZELBoxingOfdouble::IsBox(value.get());
    case ZELSYPValueType::Int: return ZELBoxingOfint::IsBox(value.get());
    case ZELSYPValueType::UnicodeString: return ZELBoxingOfZELUnicodeString::IsBox(value.get());
    case ZELSYPValueType::MathPoint2D: return ZELBoxingOfZELMathPoint2D::IsBox(value.get());
    case ZELSYPValueType::Interface:
        if (!value)
            return true; // clears the property
        // Only a successful lookup is remembered. While the interface is unregistered the pointer
        // stays null and the next write asks again, so checking starts once the interface is
        // registered.
        if (!_interfaceClass)
            _interfaceClass = QueryMetaObject(_typeName);
        // An interface nobody registered cannot be checked here: the setter decides.
        return !_interfaceClass || _interfaceClass->IsInstance(value.get());
    }
    return false;
}

HRESULT ZELSYPProperty::WriteBoxed(ZELBaseUnknown* object, const ZELBaseUnknown_var& value) const
{
    if (_access == ZELSYPAccess::ReadOnly)
        return ZEL_E_READONLY;
    // Has to come before the switch, because the integer and text cases rely on it for the type of
    // the box.
    if (!AcceptsBox(value))
        return ZEL_E_TYPEMISMATCH;
    switch (_group) {
    case ZELSYPPropertyGroup::Boxed:
        _boxedSet(object, value);
        return S_OK;
    case ZELSYPPropertyGroup::Int: {
        int v = 0;
        // The result needs no test: this group's value type is Int, so AcceptsBox has already
        // found an int box.
        ZELBoxingOfint::Unbox(value, v);
        _intSet(object, v);
        return S_OK;
    }
    case ZELSYPPropertyGroup::Text: {
        ZELUnicodeString v;
        ZELBoxingOfZELUnicodeString::Unbox(value, v);
        _textSet(object, v);
        return S_OK;
    }
    }
    return E_FAIL;
}

// By-name access: the descriptor is found in the object's own class chain, so the object
// is of its owner and the owner check is skipped.
struct ZELSYPPropertyAccess
{
    template <class T>
    static HRESULT Get(ZELBaseUnknown* object, std::string_view name, T& value)
    {
        // Tested here as well as in ZELSYPFindProperty, which returns null both for a null object
        // and for an unknown name. Without this test a null object would be answered with
        // ZEL_E_UNKNOWNPROPERTY.
        if (!object)
            return E_INVALIDARG;
        const ZELSYPProperty* p = ZELSYPFindProperty(object, name);
        return p ? p->Read(object, value) : ZEL_E_UNKNOWNPROPERTY;
    }
    template <class T>
    static HRESULT Set(ZELBaseUnknown* object, std::string_view name, const T& value)
    {
        if (!object)
            return E_INVALIDARG;
        const ZELSYPProperty* p = ZELSYPFindProperty(object, name);
        return p ? p->Write(object, value) : ZEL_E_UNKNOWNPROPERTY;
    }
};

// Each expansion defines four functions for one value type: the member Get and Set, with the owner
// check, and the two by-name functions. Overloading on the value's type then picks the matching
// Read or Write.
#define ZEL_PROPERTY_ACCESSORS(Type)                                                           \
    HRESULT ZELSYPProperty::Get(ZELBaseUnknown* object, Type& value) const                    \
    {                                                                                          \
        return IsOfOwner(object) ? Read(object, value) : E_INVALIDARG;                         \
    }                                                                                          \
    HRESULT ZELSYPProperty::Set(ZELBaseUnknown* object, const Type& value) const              \
    {                                                                                          \
        return IsOfOwner(object) ? Write(object, value) : E_INVALIDARG;                        \
    }                                                                                          \
    HRESULT ZELSYPGetProperty(ZELBaseUnknown* object, std::string_view name, Type& value)     \
    {                                                                                          \
        return ZELSYPPropertyAccess::Get(object, name, value);                                 \
    }                                                                                          \
    HRESULT ZELSYPSetProperty(ZELBaseUnknown* object, std::string_view name, const Type& value) \
    {                                                                                          \
        return ZELSYPPropertyAccess::Set(object, name, value);                                 \
    }

// This list must agree with the overloads declared in the header. A further typed value also needs
// a TypeOf specialization and a ZELBoxingOf for its type.
ZEL_PROPERTY_ACCESSORS(double)
ZEL_PROPERTY_ACCESSORS(int)
ZEL_PROPERTY_ACCESSORS(ZELUnicodeString)
ZEL_PROPERTY_ACCESSORS(ZELMathPoint2D)
ZEL_PROPERTY_ACCESSORS(ZELBaseUnknown_var)

#undef ZEL_PROPERTY_ACCESSORS

const ZELSYPProperty* ZELSYPFindProperty(const ZELBaseUnknown* object, std::string_view name)
{
    // An object without a meta-object also gives null, which the by-name functions report as
    // ZEL_E_UNKNOWNPROPERTY.
    if (!object)
        return nullptr;
    const ZELMetaClass* meta = object->GetMetaObject();
    return meta ? meta->FindProperty(name) : nullptr;
}
