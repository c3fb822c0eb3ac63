#pragma once
// The registry of meta-objects by class name, for the introspection's own code (the
// public face is fct_RetrieveMetaObject and QueryMetaObject). Every ...Locked call needs
// the lock from Lock() held.
#include "ZELIntrospection_export.h"
#include "ZELMetaClass.h"

#include <memory>
#include <mutex>
#include <string_view>

class ZELINTROSPECTION_EXPORT ZELMetaClassRegistry
{
public:
    static std::unique_lock<std::mutex> Lock();
    static ZELMetaClass* FindLocked(std::string_view name);
    // The meta-object of `name`, made (not yet defined) when the name is new.
    static ZELMetaClass* FindOrDeclareLocked(std::string_view name);
    // Completes a declared meta-object; a base that would make the chain loop is dropped
    // with a check report.
    static void DefineLocked(ZELMetaClass* meta, int type, const ZELMetaClass* base, const char* lateType,
                             const char* framework, std::size_t size);
    static void AttachTableLocked(ZELMetaClass* meta, std::unique_ptr<ZELSYPPropertyTable> table);
};
