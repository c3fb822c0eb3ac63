#pragma once
// The property table of a meta-class built by a ZELSYPMetaClassBuilder: the properties in
// registration order (boxed group, then integer, then text), the event handlers, the
// instance factory, and a hash index from name to property. Made once, never changed:
// descriptors keep their addresses for the life of the process.
#include "ZELIntrospection_export.h"
#include "ZELMetaClass.h"
#include "ZELSYPEventHandlerInfo.h"
#include "ZELSYPProperty.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class ZELINTROSPECTION_EXPORT ZELSYPPropertyTable
{
public:
    int GetPropertyCount() const { return static_cast<int>(_properties.size()); }
    const ZELSYPProperty* GetProperty(int index) const
    {
        return index >= 0 && index < GetPropertyCount() ? &_properties[static_cast<std::size_t>(index)] : nullptr;
    }
    const ZELSYPProperty* FindProperty(std::string_view name) const
    {
        const auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : it->second;
    }
    int GetEventHandlerCount() const { return static_cast<int>(_handlers.size()); }
    const ZELSYPEventHandlerInfo* GetEventHandler(int index) const
    {
        return index >= 0 && index < GetEventHandlerCount() ? &_handlers[static_cast<std::size_t>(index)] : nullptr;
    }
    const ZELSYPEventHandlerInfo* FindEventHandler(std::string_view name) const;
    ZELSYPInstanceFactory GetInstanceFactory() const { return _factory; }

private:
    friend class ZELSYPMetaClassBuilder;
    ZELSYPPropertyTable(std::vector<ZELSYPProperty> properties, std::vector<ZELSYPEventHandlerInfo> handlers,
                        ZELSYPInstanceFactory factory, const ZELMetaClass* owner);

    std::vector<ZELSYPProperty> _properties;
    std::vector<ZELSYPEventHandlerInfo> _handlers;
    ZELSYPInstanceFactory _factory;
    // Keys view the descriptors' own names: no allocation per lookup.
    std::unordered_map<std::string_view, const ZELSYPProperty*> _byName;
};
