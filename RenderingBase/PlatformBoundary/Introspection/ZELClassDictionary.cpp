#include "ZELClassDictionary.h"

#include "ZELCheck.h"
#include "ZELMetaClass.h"
#include "ZELSYPMetaClassBuilder.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Dictionary
{
    std::mutex mutex;
    std::unordered_map<std::string, ZELSYPBuilderFactory, NameHash, std::equal_to<>> entries;
};

Dictionary& TheDictionary()
{
    // Filled by libraries while they load and asked until the process ends.
    static Dictionary* const dictionary = new Dictionary;
    return *dictionary;
}

} // namespace

HRESULT ZELFillDictionary(const char* name, ZELSYPBuilderFactory factory)
{
    if (!name || !*name || !factory) {
        CheckFailure__("ZELFillDictionary: an entry needs a name and a factory", __FILE__, __LINE__);
        return E_INVALIDARG;
    }
    Dictionary& d = TheDictionary();
    {
        std::lock_guard lock(d.mutex);
        const auto [it, added] = d.entries.emplace(name, factory);
        if (added)
            return S_OK;
        if (it->second == factory)
            return S_FALSE;
    }
    CheckFailure__((std::string("ZELFillDictionary: ") + name + " is taken by another factory; the first stays").c_str(),
                   __FILE__, __LINE__);
    return E_INVALIDARG;
}

ZELSYPBuilderFactory ZELQueryDictionary(std::string_view name)
{
    Dictionary& d = TheDictionary();
    std::lock_guard lock(d.mutex);
    const auto it = d.entries.find(name);
    return it == d.entries.end() ? nullptr : it->second;
}

const ZELMetaClass* ZELSYPLoadMetaClass(std::string_view className)
{
    if (className.empty())
        return nullptr;
    const ZELMetaClass* meta = QueryMetaObject(className);
    if (meta && meta->HasPropertyTable())
        return meta;
    const ZELSYPBuilderFactory factory = ZELQueryDictionary(std::string(className) + "SYPMetaClassBuilder");
    if (!factory)
        return nullptr;
    std::unique_ptr<ZELSYPMetaClassBuilder> builder(factory());
    meta = QueryMetaObject(className);
    return meta && meta->HasPropertyTable() ? meta : nullptr;
}

ZELBaseUnknown* ZELSYPCreateObject(std::string_view className)
{
    const ZELMetaClass* meta = ZELSYPLoadMetaClass(className);
    return meta ? meta->CreateInstance() : nullptr;
}
