/*
 * Builds a class's property and event-handler tables and resolves handlers by name. The
 * constructor numbers each descriptor, stamps it with its owner and indexes the properties.
 * ZELSYPCreateEventHandler goes from an object through its meta-class to a handler descriptor,
 * which then makes the handler.
 */
#include "ZELSYPPropertyTable.h"

#include "ZELSYPEventHandler.h"

ZELSYPPropertyTable::ZELSYPPropertyTable(std::vector<ZELSYPProperty> properties,
                                         std::vector<ZELSYPEventHandlerInfo> handlers,
                                         ZELSYPInstanceFactory factory, const ZELMetaClass* owner)
    : _properties(std::move(properties)), _handlers(std::move(handlers)), _factory(factory)
{
    _byName.reserve(_properties.size());
    for (std::size_t i = 0; i < _properties.size(); ++i) {
        ZELSYPProperty& p = _properties[i];
        p._index = static_cast<int>(i);
        p._owner = owner;
        // Key and value both refer into the element of _properties, so that vector must not grow
        // or reallocate afterwards. With a duplicate name, emplace keeps the first property.
        _byName.emplace(std::string_view(p._name), &p);
    }
    for (std::size_t i = 0; i < _handlers.size(); ++i) {
        _handlers[i]._index = static_cast<int>(i);
        _handlers[i]._owner = owner;
    }
}

const ZELSYPEventHandlerInfo* ZELSYPPropertyTable::FindEventHandler(std::string_view name) const
{
    // A class has a handful of handlers at most: a scan costs less than an index.
    for (const ZELSYPEventHandlerInfo& h : _handlers)
        if (h._name.ConvertToUtf8() == name)
            return &h;
    return nullptr;
}

ZELSYPEventHandler* ZELSYPCreateEventHandler(ZELBaseUnknown* object, std::string_view name)
{
    if (!object)
        return nullptr;
    // A missing meta-class or an unknown name ends in null, like a null object.
    const ZELMetaClass* meta = object->GetMetaObject();
    const ZELSYPEventHandlerInfo* info = meta ? meta->FindEventHandler(name) : nullptr;
    return info ? info->CreateHandler(object) : nullptr;
}
