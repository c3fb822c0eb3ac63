/*
 * Turns arrays of plain records into checked descriptors, holds them in the builder, and has
 * CreateMetaClass hand them to the registry as one table. The three SetProperties calls differ
 * only in group and record type; they share SetGroup, which fills a local list and moves it into
 * the builder after the last record has passed. Property names stay unique across the three groups
 * because IsNameTaken searches the groups that are not being replaced. The Set calls change only
 * the builder and take no registry lock, so they must come before CreateMetaClass: lists set after
 * the table is attached do not reach it.
 */
#include "ZELSYPMetaClassBuilder.h"

#include "ZELCheck.h"
#include "ZELMetaClassRegistry.h"
#include "ZELSYPPropertyTable.h"

#include <memory>
#include <string>
#include <type_traits>

namespace {

// The match is exact and case-sensitive, and anything unmatched counts as an interface name.
// "Double", for instance, is not refused here but gives Interface.
ZELSYPValueType ValueTypeOf(const std::string& typeName)
{
    if (typeName == "double")
        return ZELSYPValueType::Double;
    if (typeName == "int")
        return ZELSYPValueType::Int;
    if (typeName == "ZELUnicodeString")
        return ZELSYPValueType::UnicodeString;
    if (typeName == "ZELMathPoint2D")
        return ZELSYPValueType::MathPoint2D;
    return ZELSYPValueType::Interface;
}

// Null means that the group fixes no type. SetGroup then insists on a type name from the record,
// whereas for the other groups it fills in or compares the fixed one.
const char* GroupTypeName(ZELSYPPropertyGroup group)
{
    switch (group) {
    case ZELSYPPropertyGroup::Boxed: return nullptr;
    case ZELSYPPropertyGroup::Int: return "int";
    case ZELSYPPropertyGroup::Text: return "ZELUnicodeString";
    }
    return nullptr;
}

// Reports and yields E_INVALIDARG in one expression, so a setter can return the result directly.
// CreateMetaClass, which returns a pointer, drops the status and returns null itself.
HRESULT Refuse(const ZELUnicodeString& className, const char* what, const std::string& detail)
{
    const std::string text = "ZELSYPMetaClassBuilder(" + className.ConvertToUtf8() + "): " + what +
                             (detail.empty() ? "" : ": " + detail) + "; nothing registered by this call";
    CheckFailure__(text.c_str(), __FILE__, __LINE__);
    return E_INVALIDARG;
}

} // namespace

std::vector<ZELSYPProperty>& ZELSYPMetaClassBuilder::Group(ZELSYPPropertyGroup group)
{
    switch (group) {
    case ZELSYPPropertyGroup::Boxed: return _boxed;
    case ZELSYPPropertyGroup::Int: return _integers;
    case ZELSYPPropertyGroup::Text: return _texts;
    }
    return _boxed;
}

// The group in `except` is about to be replaced, so its old names do not count. Calling
// SetProperties twice with a property "Value" therefore works, while "Value" in the boxed group
// and again in the integer group is refused.
bool ZELSYPMetaClassBuilder::IsNameTaken(const std::string& name, ZELSYPPropertyGroup except) const
{
    const std::pair<ZELSYPPropertyGroup, const std::vector<ZELSYPProperty>*> groups[] = {
        {ZELSYPPropertyGroup::Boxed, &_boxed}, {ZELSYPPropertyGroup::Int, &_integers}, {ZELSYPPropertyGroup::Text, &_texts}};
    for (const auto& [group, properties] : groups) {
        if (group == except)
            continue;
        for (const ZELSYPProperty& p : *properties)
            if (p._name == name)
                return true;
    }
    return false;
}

template <class Record>
HRESULT ZELSYPMetaClassBuilder::SetGroup(ZELSYPPropertyGroup group, const int& count, const Record* records)
{
    // The sign test must come before the cast to size_t below, which would turn -1 into a huge
    // reservation. A count of 0 passes even with a null array and leaves the group empty.
    if (count < 0 || (count > 0 && !records))
        return Refuse(_className, "bad record array", "count " + std::to_string(count));
    std::vector<ZELSYPProperty> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Record& r = records[i];
        const std::string at = "record " + std::to_string(i);
        if (!r.name || !*r.name)
            return Refuse(_className, "a property needs a name", at);
        const std::string name = r.name;
        if (IsNameTaken(name, group))
            return Refuse(_className, "property name used twice", name);
        // IsNameTaken skips this group, so repeats within the new array have to be looked for
        // here, among the records already accepted.
        for (const ZELSYPProperty& p : made)
            if (p._name == name)
                return Refuse(_className, "property name used twice", name);
        if (!r.getter)
            return Refuse(_className, "a property needs a getter", name);
        std::string typeName = r.typeName ? r.typeName : "";
        // In the integer group "" becomes "int" and "double" is refused. In the boxed group "int"
        // is allowed: such a property has value type Int but is read and written through boxed
        // adapters.
        if (const char* fixed = GroupTypeName(group)) {
            if (typeName.empty())
                typeName = fixed;
            else if (typeName != fixed)
                return Refuse(_className, "type name does not suit the group", name + " is " + typeName);
        } else if (typeName.empty()) {
            return Refuse(_className, "a property needs a type name", name);
        }

        ZELSYPProperty p;
        p._name = name;
        p._typeName = typeName;
        p._group = group;
        p._valueType = ValueTypeOf(typeName);
        p._valueFlag = r.valueFlag;
        // Any non-zero flag makes the property read-only, and so does a missing setter. The result
        // is a rule that ZELSYPProperty relies on: ReadWrite means the setter of the property's
        // group is not null, so writes call it without testing it.
        const bool writable = r.readOnly == 0 && r.setter;
        p._access = writable ? ZELSYPAccess::ReadWrite : ZELSYPAccess::ReadOnly;
        // Getter and setter types differ by record type, so the choice is made at compile time; an
        // ordinary if would also have to compile the assignments that do not fit. The adapters of
        // the other two groups stay null.
        if constexpr (std::is_same_v<Record, ZELSYPPropertyRecord>) {
            p._boxedGet = r.getter;
            p._boxedSet = writable ? r.setter : nullptr;
        } else if constexpr (std::is_same_v<Record, ZELSYPPropertyRecord_int>) {
            p._intGet = r.getter;
            p._intSet = writable ? r.setter : nullptr;
        } else {
            p._textGet = r.getter;
            p._textSet = writable ? r.setter : nullptr;
        }
        made.push_back(std::move(p));
    }
    // The only change to the builder in this method. Each refusal above returns before it, so the
    // group's former list survives a bad array.
    Group(group) = std::move(made);
    return S_OK;
}

HRESULT ZELSYPMetaClassBuilder::SetProperties(const int& count, const ZELSYPPropertyRecord* records)
{
    return SetGroup(ZELSYPPropertyGroup::Boxed, count, records);
}

HRESULT ZELSYPMetaClassBuilder::SetProperties_int(const int& count, const ZELSYPPropertyRecord_int* records)
{
    return SetGroup(ZELSYPPropertyGroup::Int, count, records);
}

HRESULT ZELSYPMetaClassBuilder::SetProperties_ZELUnicodeString(const int& count,
                                                              const ZELSYPPropertyRecord_ZELUnicodeString* records)
{
    return SetGroup(ZELSYPPropertyGroup::Text, count, records);
}

// Follows SetGroup's pattern of a local list moved in at the end. Handler names are compared only
// with each other, so a handler may share its name with a property.
HRESULT ZELSYPMetaClassBuilder::SetEventHandlers(const int& count, const ZELSYPEventHandlerRecord* records)
{
    if (count < 0 || (count > 0 && !records))
        return Refuse(_className, "bad event handler array", "count " + std::to_string(count));
    std::vector<ZELSYPEventHandlerInfo> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ZELSYPEventHandlerRecord& r = records[i];
        if (r.name.IsEmpty())
            return Refuse(_className, "an event handler needs a name", "record " + std::to_string(i));
        for (const ZELSYPEventHandlerInfo& h : made)
            if (h._name == r.name)
                return Refuse(_className, "event handler name used twice", r.name.ConvertToUtf8());
        if (!r.factory)
            return Refuse(_className, "an event handler needs a factory", r.name.ConvertToUtf8());
        ZELSYPEventHandlerInfo h;
        h._name = r.name;
        h._argumentClass = r.argumentClass ? r.argumentClass : ZELMetaObjectOf<ZELSYPEventArgs>();
        h._factory = r.factory;
        made.push_back(std::move(h));
    }
    _handlers = std::move(made);
    return S_OK;
}

const ZELMetaClass* ZELSYPMetaClassBuilder::CreateMetaClass(ZELSYPInstanceFactory factory,
                                                            const ZELUnicodeString& baseClassName)
{
    // The setters use the class name only in their reports, so it may be set late, but here it is
    // the registry key.
    if (_className.IsEmpty()) {
        Refuse(_className, "CreateMetaClass without a class name", {});
        return nullptr;
    }
    const std::string& name = _className.ConvertToUtf8();
    const std::string& baseName = baseClassName.ConvertToUtf8();
    // Without this test the one name would be looked up as both the class and its base. An empty
    // base name cannot match, since the class name is known to be non-empty.
    if (name == baseName) {
        Refuse(_className, "a class cannot be its own base", {});
        return nullptr;
    }
    std::string conflict;
    ZELMetaClass* meta = nullptr;
    {
        // One lock spans the lookup, the definition and the attaching of the table, so no other
        // holder of the lock can define the class or attach a table between a test and the step
        // that depends on it. The ...Locked calls belong inside this scope.
        auto lock = ZELMetaClassRegistry::Lock();
        meta = ZELMetaClassRegistry::FindOrDeclareLocked(name);
        if (!meta->IsDefined()) {
            const ZELMetaClass* base = baseName.empty() ? nullptr : ZELMetaClassRegistry::FindOrDeclareLocked(baseName);
            ZELMetaClassRegistry::DefineLocked(meta, ZELMetaClassTypeImplementation, base,
                                               _lateType.IsEmpty() ? "ZELNull" : _lateType.c_str(),
                                               _framework.IsEmpty() ? "RenderingBase" : _framework.c_str(), 0);
        } else {
            // The class is already defined, so its base is only compared by name, with "" standing
            // for no base. If it has base "A" and the caller names "B", the text is kept for a
            // report and the existing base is left alone.
            const ZELMetaClass* base = meta->GetBase();
            const std::string current = base ? base->GetName() : "";
            if (current != baseName)
                conflict = name + " derives from " + (current.empty() ? "(none)" : current) + ", not " +
                           (baseName.empty() ? "(none)" : baseName) + "; its registration stays";
        }
        // Tested apart from IsDefined, so a class that was defined without a table still gets one,
        // even after a base conflict.
        if (!meta->HasPropertyTable()) {
            std::vector<ZELSYPProperty> all;
            // Order here is boxed, integers, texts, whatever the order of the Set calls. With 13,
            // 2 and 3 properties the integers take places 13 and 14 and the texts 15 to 17. The
            // lists are copied, so the builder keeps its own.
            all.reserve(_boxed.size() + _integers.size() + _texts.size());
            for (const auto* group : {&_boxed, &_integers, &_texts})
                all.insert(all.end(), group->begin(), group->end());
            std::unique_ptr<ZELSYPPropertyTable> table(
                new ZELSYPPropertyTable(std::move(all), _handlers, factory, meta));
            ZELMetaClassRegistry::AttachTableLocked(meta, std::move(table));
        }
    }
    // Reported only after the scope above has released the registry lock, so the failure report
    // does not run while it is held.
    if (!conflict.empty())
        CheckFailure__(("ZELSYPMetaClassBuilder: " + conflict).c_str(), __FILE__, __LINE__);
    _metaClass = meta;
    return meta;
}
