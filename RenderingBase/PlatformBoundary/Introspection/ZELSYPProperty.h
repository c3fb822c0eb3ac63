#pragma once
// One property of a class's property table: its name, type, access and the adapters that
// read and write it (see ZELSYPPropertyRecord.h for what a class registers).
//
// Reading and writing go through the class's own adapters; the host converts nothing.
// A typed read or write must use the property's own type: a "double" property is read
// into a double and written from one, never from an int or a text (ZEL_E_TYPEMISMATCH,
// nothing called). The handle forms take or give a boxed value (ZELBoxing.h): they
// read every property (integer and text values come boxed) and write a property with a
// box of its type, or, for an interface type, with a null handle or an object of that
// interface (checked when the interface's meta-object is registered; otherwise the
// class's setter decides). A read-only property refuses every write (ZEL_E_READONLY).
//
// Descriptors belong to their meta-class and live as long as the process: a binding may
// keep the pointer and read through it at each announcement without any lookup.
#include "ZELIntrospection_export.h"
#include "ZELBaseUnknown_var.h"
#include "ZELMathPoint2D.h"
#include "ZELSYPPropertyRecord.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <string>
#include <string_view>

class ZELMetaClass;

// Statuses of property access, beside S_OK and E_INVALIDARG (a null object, or one that
// is not of the class that owns the property).
constexpr HRESULT ZEL_E_UNKNOWNPROPERTY = static_cast<HRESULT>(0x80020006L);
constexpr HRESULT ZEL_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005L);
constexpr HRESULT ZEL_E_READONLY = static_cast<HRESULT>(0x80070005L);

// The record group a property came in, which fixes its adapters' value type.
enum class ZELSYPPropertyGroup { Boxed, Int, Text };
// The property's type, from its type name: an interface is any name but the four others.
enum class ZELSYPValueType { Double, Int, UnicodeString, MathPoint2D, Interface };
enum class ZELSYPAccess { ReadWrite, ReadOnly };

class ZELINTROSPECTION_EXPORT ZELSYPProperty
{
public:
    const std::string& GetName() const { return _name; }
    const std::string& GetTypeName() const { return _typeName; }
    ZELSYPPropertyGroup GetGroup() const { return _group; }
    ZELSYPValueType GetValueType() const { return _valueType; }
    ZELSYPAccess GetAccess() const { return _access; }
    bool IsReadOnly() const { return _access == ZELSYPAccess::ReadOnly; }
    // Field 6 of the record, as the class gave it.
    int GetValueFlag() const { return _valueFlag; }
    // Position in the owner's table, from 0, in registration order.
    int GetIndex() const { return _index; }
    const ZELMetaClass* GetOwner() const { return _owner; }

    HRESULT Get(ZELBaseUnknown* object, double& value) const;
    HRESULT Get(ZELBaseUnknown* object, int& value) const;
    HRESULT Get(ZELBaseUnknown* object, ZELUnicodeString& value) const;
    HRESULT Get(ZELBaseUnknown* object, ZELMathPoint2D& value) const;
    HRESULT Get(ZELBaseUnknown* object, ZELBaseUnknown_var& value) const;

    HRESULT Set(ZELBaseUnknown* object, const double& value) const;
    HRESULT Set(ZELBaseUnknown* object, const int& value) const;
    HRESULT Set(ZELBaseUnknown* object, const ZELUnicodeString& value) const;
    HRESULT Set(ZELBaseUnknown* object, const ZELMathPoint2D& value) const;
    HRESULT Set(ZELBaseUnknown* object, const ZELBaseUnknown_var& value) const;

private:
    friend class ZELSYPMetaClassBuilder;
    friend class ZELSYPPropertyTable;
    friend struct ZELSYPPropertyAccess;
    ZELSYPProperty() = default;

    bool IsOfOwner(const ZELBaseUnknown* object) const;
    // Without the owner check: `object` is known to be of the owner class.
    template <class T>
    HRESULT Read(ZELBaseUnknown* object, T& value) const;
    template <class T>
    HRESULT Write(ZELBaseUnknown* object, const T& value) const;
    HRESULT ReadBoxed(ZELBaseUnknown* object, ZELBaseUnknown_var& value) const;
    HRESULT WriteBoxed(ZELBaseUnknown* object, const ZELBaseUnknown_var& value) const;
    bool AcceptsBox(const ZELBaseUnknown_var& value) const;

    std::string _name;
    std::string _typeName;
    ZELSYPPropertyGroup _group = ZELSYPPropertyGroup::Boxed;
    ZELSYPValueType _valueType = ZELSYPValueType::Double;
    ZELSYPAccess _access = ZELSYPAccess::ReadOnly;
    int _valueFlag = 0;
    int _index = 0;
    const ZELMetaClass* _owner = nullptr;
    ZELSYPBoxedGetter _boxedGet = nullptr;
    ZELSYPBoxedSetter _boxedSet = nullptr;
    ZELSYPIntGetter _intGet = nullptr;
    ZELSYPIntSetter _intSet = nullptr;
    ZELSYPTextGetter _textGet = nullptr;
    ZELSYPTextSetter _textSet = nullptr;
    // The interface's meta-object, found on first need (meta-objects never go).
    mutable const ZELMetaClass* _interfaceClass = nullptr;
};

// By name, on the property found in the object's class or its bases (ZEL_E_UNKNOWNPROPERTY
// when there is none; E_INVALIDARG for a null object); otherwise as ZELSYPProperty.
ZELINTROSPECTION_EXPORT HRESULT ZELSYPGetProperty(ZELBaseUnknown* object, std::string_view name, double& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPGetProperty(ZELBaseUnknown* object, std::string_view name, int& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPGetProperty(ZELBaseUnknown* object, std::string_view name, ZELUnicodeString& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPGetProperty(ZELBaseUnknown* object, std::string_view name, ZELMathPoint2D& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPGetProperty(ZELBaseUnknown* object, std::string_view name, ZELBaseUnknown_var& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPSetProperty(ZELBaseUnknown* object, std::string_view name, const double& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPSetProperty(ZELBaseUnknown* object, std::string_view name, const int& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPSetProperty(ZELBaseUnknown* object, std::string_view name, const ZELUnicodeString& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPSetProperty(ZELBaseUnknown* object, std::string_view name, const ZELMathPoint2D& value);
ZELINTROSPECTION_EXPORT HRESULT ZELSYPSetProperty(ZELBaseUnknown* object, std::string_view name, const ZELBaseUnknown_var& value);
// The descriptor of that name for the object's class, or null.
ZELINTROSPECTION_EXPORT const ZELSYPProperty* ZELSYPFindProperty(const ZELBaseUnknown* object, std::string_view name);
