#pragma once
// The class dictionary: meta-class builder factories by name, and the creation of objects
// and meta-classes by class name through them.
//
// A library enters its factories when it is loaded, under the class name followed by
// "SYPMetaClassBuilder":
//
//     ZELFillDictionary("ZELRbaUIScalarRatioSYPMetaClassBuilder", &fctCreateZELRbaUIScalarRatioSYPMetaClassBuilder);
//
// A factory returns a new, filled builder that has already created the class's meta-class
// (or null when it could not); whoever calls it owns the builder and deletes it.
#include "ZELIntrospection_export.h"
#include "ZELTypes.h"

#include <string_view>

class ZELBaseUnknown;
class ZELMetaClass;
class ZELSYPMetaClassBuilder;

using ZELSYPBuilderFactory = ZELSYPMetaClassBuilder* (*)();

// Enters `factory` under `name`. S_OK; S_FALSE when the same factory is already there
// under that name; E_INVALIDARG for a null or empty name or a null factory, or a name
// taken by another factory (the first stays; reported).
ZELINTROSPECTION_EXPORT HRESULT ZELFillDictionary(const char* name, ZELSYPBuilderFactory factory);
// The factory entered under `name`, or null.
ZELINTROSPECTION_EXPORT ZELSYPBuilderFactory ZELQueryDictionary(std::string_view name);

// The meta-class of `className` with its property table: the registered one when it has
// a table, otherwise the one made by the factory entered under className +
// "SYPMetaClassBuilder" (the builder is deleted here). Null when there is none.
ZELINTROSPECTION_EXPORT const ZELMetaClass* ZELSYPLoadMetaClass(std::string_view className);
// A new object of `className` (one reference, the caller's) from its meta-class's instance
// factory; null when the class is unknown, has no factory or the factory fails.
ZELINTROSPECTION_EXPORT ZELBaseUnknown* ZELSYPCreateObject(std::string_view className);
