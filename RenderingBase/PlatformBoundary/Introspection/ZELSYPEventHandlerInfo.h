#pragma once
// An event handler that a class publishes by name in its meta-class, for a style template
// to connect to some widget's event: the handler's name, the meta-object of the arguments
// it expects, and the factory that binds a new handler to an object of the class.
#include "ZELIntrospection_export.h"
#include "ZELSYPPropertyRecord.h"
#include "ZELUnicodeString.h"

#include <string_view>

class ZELMetaClass;
class ZELSYPEventHandler;

class ZELINTROSPECTION_EXPORT ZELSYPEventHandlerInfo
{
public:
    const ZELUnicodeString& GetName() const { return _name; }
    const ZELMetaClass* GetArgumentClass() const { return _argumentClass; }
    int GetIndex() const { return _index; }
    const ZELMetaClass* GetOwner() const { return _owner; }

    // A new handler bound to `object`, with one reference owned by the caller, or null
    // when the class's factory refuses the object (it reports why).
    ZELSYPEventHandler* CreateHandler(ZELBaseUnknown* object) const { return _factory ? _factory(object) : nullptr; }

private:
    friend class ZELSYPMetaClassBuilder;
    friend class ZELSYPPropertyTable;
    ZELSYPEventHandlerInfo() = default;

    ZELUnicodeString _name;
    const ZELMetaClass* _argumentClass = nullptr;
    ZELSYPEventHandlerFactory _factory = nullptr;
    int _index = 0;
    const ZELMetaClass* _owner = nullptr;
};

// The handler `name` of the object's class (or its nearest base that has one), bound to
// `object`; null when there is no such handler or the factory refuses.
ZELINTROSPECTION_EXPORT ZELSYPEventHandler* ZELSYPCreateEventHandler(ZELBaseUnknown* object, std::string_view name);
