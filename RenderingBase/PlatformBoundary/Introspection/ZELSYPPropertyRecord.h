#pragma once
// The records in which a class gives its properties to a ZELSYPMetaClassBuilder, one per
// property, nine fields in this order:
//
//   1 name            the property's name, unique in the class
//   2 (text)          not used by the host; give ""
//   3 type name       "double", "int", "ZELUnicodeString", "ZELMathPoint2D", or the name
//                     of an interface ("ZELICkeUnit", "ZELICkeMagnitude"); null or ""
//                     in the integer and text groups reads as that group's type
//   4 read-only flag  1 read-only, 0 read-write
//   5 (text)          not used by the host; give ""
//   6 value flag      1 for number, text and point types, 0 for interfaces; kept as given
//   7 getter          required
//   8 setter          null for a read-only property (ignored when field 4 is 1)
//   9 (pointer)       null
//
// Three groups, one record type each, because the adapters differ in their value type:
// boxed (the getter returns a boxed value or an interface in a ZELBaseUnknown_var, the
// setter takes one), integer and text. Every adapter takes the object first.
#include "ZELIntrospection_export.h"
#include "ZELBaseUnknown_var.h"
#include "ZELUnicodeString.h"

class ZELMetaClass;
class ZELSYPEventHandler;

using ZELSYPBoxedGetter = ZELBaseUnknown_var (*)(ZELBaseUnknown* object);
using ZELSYPBoxedSetter = void (*)(ZELBaseUnknown* object, const ZELBaseUnknown_var& value);
using ZELSYPIntGetter = int (*)(ZELBaseUnknown* object);
using ZELSYPIntSetter = void (*)(ZELBaseUnknown* object, const int& value);
using ZELSYPTextGetter = ZELUnicodeString (*)(ZELBaseUnknown* object);
using ZELSYPTextSetter = void (*)(ZELBaseUnknown* object, const ZELUnicodeString& value);

template <class Getter, class Setter>
struct ZELSYPPropertyRecordOf
{
    const char* name;
    const char* text2;
    const char* typeName;
    int readOnly;
    const char* text5;
    int valueFlag;
    Getter getter;
    Setter setter;
    const void* reserved;
};

using ZELSYPPropertyRecord = ZELSYPPropertyRecordOf<ZELSYPBoxedGetter, ZELSYPBoxedSetter>;
using ZELSYPPropertyRecord_int = ZELSYPPropertyRecordOf<ZELSYPIntGetter, ZELSYPIntSetter>;
using ZELSYPPropertyRecord_ZELUnicodeString = ZELSYPPropertyRecordOf<ZELSYPTextGetter, ZELSYPTextSetter>;

// Makes a handler bound to `object` for the framework to subscribe to some event; null
// when it cannot (the factory reports why).
using ZELSYPEventHandlerFactory = ZELSYPEventHandler* (*)(ZELBaseUnknown* object);

// An event handler that a style template may connect by name: its name, the meta-object
// of the arguments it expects (ZELSYPEventArgs or a derived class) and its factory.
struct ZELINTROSPECTION_EXPORT ZELSYPEventHandlerRecord
{
    ZELUnicodeString name;
    const ZELMetaClass* argumentClass;
    ZELSYPEventHandlerFactory factory;
};
