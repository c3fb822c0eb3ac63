#pragma once
// Builds the meta-class of a class that publishes properties and event handlers by name.
//
//     auto* b = new (std::nothrow) ZELSYPMetaClassBuilder;
//     b->SetClassName("ZELRbaUIScalarRatio");
//     b->SetLateType(""); b->SetFramework("");
//     b->SetProperties(13, boxed);          // ZELSYPPropertyRecord[13]
//     b->SetProperties_int(2, integers);
//     b->SetProperties_ZELUnicodeString(3, texts);
//     b->CreateMetaClass(&CreateInstance, "ZELVidCtl");
//
// Each Set... call replaces its group (the records are copied; the arrays need not
// outlive the call). A call whose records are not all sound changes nothing, returns
// E_INVALIDARG and reports the first bad record (CheckFailure__): a null or empty name,
// a name already used by another property of the class, a null getter, a type name that
// does not suit the group ("int" for SetProperties_int, "ZELUnicodeString" for the
// texts; null or "" read as those), a negative count or a null array with a non-zero
// count. A read-write record without a setter is published read-only, and a read-only
// one's setter is ignored, so a property's access always says what a write will do.
//
// CreateMetaClass registers the meta-class under the class name (the same meta-object
// as the class's own MetaObject(), whichever comes first) with the named base (known by
// name only until the base registers) and attaches the table. A class's table is made
// once: when its meta-class already has one, CreateMetaClass returns it unchanged, so
// descriptors that bindings keep stay valid however often the platform builds.
#include "ZELIntrospection_export.h"
#include "ZELMetaClass.h"
#include "ZELSYPEventHandlerInfo.h"
#include "ZELSYPProperty.h"
#include "ZELSYPPropertyRecord.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <vector>

class ZELINTROSPECTION_EXPORT ZELSYPMetaClassBuilder
{
public:
    ZELSYPMetaClassBuilder() = default;
    ~ZELSYPMetaClassBuilder() = default;
    ZELSYPMetaClassBuilder(const ZELSYPMetaClassBuilder&) = delete;
    ZELSYPMetaClassBuilder& operator=(const ZELSYPMetaClassBuilder&) = delete;

    void SetClassName(const ZELUnicodeString& className) { _className = className; }
    // The late type and framework texts of a meta-class that CreateMetaClass makes
    // (one that the class registered first keeps its own); empty texts give "ZELNull"
    // and "RenderingBase", those of every class of the library.
    void SetLateType(const ZELUnicodeString& lateType) { _lateType = lateType; }
    void SetFramework(const ZELUnicodeString& framework) { _framework = framework; }
    const ZELUnicodeString& GetClassName() const { return _className; }

    HRESULT SetProperties(const int& count, const ZELSYPPropertyRecord* records);
    HRESULT SetProperties_int(const int& count, const ZELSYPPropertyRecord_int* records);
    HRESULT SetProperties_ZELUnicodeString(const int& count, const ZELSYPPropertyRecord_ZELUnicodeString* records);
    // Refused likewise for a null or empty or repeated name or a null factory; a null
    // argument class reads as ZELSYPEventArgs.
    HRESULT SetEventHandlers(const int& count, const ZELSYPEventHandlerRecord* records);

    // The class's meta-class with its table, or null (reported) without a class name.
    // An empty base name makes a root class.
    const ZELMetaClass* CreateMetaClass(ZELSYPInstanceFactory factory, const ZELUnicodeString& baseClassName);
    // What the last CreateMetaClass returned.
    const ZELMetaClass* GetMetaClass() const { return _metaClass; }

private:
    template <class Record>
    HRESULT SetGroup(ZELSYPPropertyGroup group, const int& count, const Record* records);
    bool IsNameTaken(const std::string& name, ZELSYPPropertyGroup except) const;
    std::vector<ZELSYPProperty>& Group(ZELSYPPropertyGroup group);

    ZELUnicodeString _className, _lateType, _framework;
    std::vector<ZELSYPProperty> _boxed, _integers, _texts;
    std::vector<ZELSYPEventHandlerInfo> _handlers;
    const ZELMetaClass* _metaClass = nullptr;
};
