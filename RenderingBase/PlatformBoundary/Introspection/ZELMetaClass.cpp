/*
 * Keeps one meta-object per class name in a process-wide table behind a mutex, and answers
 * questions about kind, properties and instances by walking from a class up through its bases.
 * Registration runs through fct_RetrieveMetaObject, which finds or declares the name under the
 * lock and fills it in if it is still undefined. Lookups by name take the same lock, while
 * questions put to a meta-object itself do not. The core's own classes register at load, each base
 * ahead of the class derived from it.
 */
#include "ZELMetaClass.h"

#include "ZELCheck.h"
#include "ZELMetaClassRegistry.h"
#include "ZELNotification.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPEventHandler.h"
#include "ZELSYPPropertyTable.h"

#include "QRNSysTrace.h"

#include <functional>
#include <mutex>
#include <unordered_map>

ZELMetaClass::ZELMetaClass(std::string name) : _name(std::move(name)) {}

ZELMetaClass::~ZELMetaClass() = default;

bool ZELMetaClass::IsAKindOf(const ZELMetaClass* other) const
{
    if (!other)
        return false;
    // Comparing pointers is enough because a name has a single meta-object. The walk ends because
    // DefineLocked drops a base that would close a loop.
    for (const ZELMetaClass* m = this; m; m = m->_base)
        if (m == other)
            return true;
    return false;
}

bool ZELMetaClass::IsAKindOf(std::string_view className) const
{
    for (const ZELMetaClass* m = this; m; m = m->_base)
        if (m->_name == className)
            return true;
    return false;
}

bool ZELMetaClass::IsInstance(const ZELBaseUnknown* object) const
{
    if (!object)
        return false;
    const ZELMetaClass* own = object->GetMetaObject();
    if (own && own->IsAKindOf(this))
        return true;
    // A failed meta-object test is not final: the native test, when set, decides by C++ class,
    // which covers objects that report no meta-object.
    return _nativeTest && _nativeTest(object);
}

void ZELMetaClass::SetNativeKindTest(NativeKindTest test) const
{
    // The first test stays, so registering the same class again cannot change how its objects are
    // recognised.
    if (!_nativeTest)
        _nativeTest = test;
}

int ZELMetaClass::GetPropertyCount() const { return _table ? _table->GetPropertyCount() : 0; }

const ZELSYPProperty* ZELMetaClass::GetProperty(int index) const { return _table ? _table->GetProperty(index) : nullptr; }

const ZELSYPProperty* ZELMetaClass::FindProperty(std::string_view name) const
{
    // The nearest class wins, so a property hides one of the same name further up. Classes without
    // a table are passed over, not taken as the end of the chain.
    for (const ZELMetaClass* m = this; m; m = m->_base)
        if (m->_table)
            if (const ZELSYPProperty* p = m->_table->FindProperty(name))
                return p;
    return nullptr;
}

int ZELMetaClass::GetEventHandlerCount() const { return _table ? _table->GetEventHandlerCount() : 0; }

const ZELSYPEventHandlerInfo* ZELMetaClass::GetEventHandler(int index) const
{
    return _table ? _table->GetEventHandler(index) : nullptr;
}

const ZELSYPEventHandlerInfo* ZELMetaClass::FindEventHandler(std::string_view name) const
{
    for (const ZELMetaClass* m = this; m; m = m->_base)
        if (m->_table)
            if (const ZELSYPEventHandlerInfo* h = m->_table->FindEventHandler(name))
                return h;
    return nullptr;
}

ZELBaseUnknown* ZELMetaClass::CreateInstance() const
{
    const ZELSYPInstanceFactory factory = _table ? _table->GetInstanceFactory() : nullptr;
    ZELBaseUnknown* made = factory ? factory() : nullptr;
    // A null from the factory skips this check and is returned as it is; an object of a derived
    // class passes.
    if (made && !IsInstance(made)) {
        // Handing it out would let by-name access run this class's adapters on it.
        CheckFailure__((_name + ": the instance factory made an object of another class").c_str(), __FILE__, __LINE__);
        // The caller gets null and so cannot release the object; the reference from the factory is
        // given up here.
        made->Release();
        return nullptr;
    }
    return made;
}

// ---- Registry ----

namespace {

// Together with std::equal_to<>, the transparent hash lets find() take a string_view without
// building a std::string for each lookup.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry
{
    std::mutex mutex;
    // The map holds plain pointers, so a rehash moves no meta-object and pointers handed out
    // earlier stay valid.
    std::unordered_map<std::string, ZELMetaClass*, NameHash, std::equal_to<>> byName;
    int nextClassId = 1;
};

Registry& TheRegistry()
{
    // Never destroyed: meta-objects live as long as the process, and other areas'
    // static destructors may still ask for them.
    static Registry* const registry = new Registry;
    return *registry;
}

} // namespace

ZELMetaClass* ZELMetaClassRegistry::FindLocked(std::string_view name)
{
    Registry& r = TheRegistry();
    const auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

ZELMetaClass* ZELMetaClassRegistry::FindOrDeclareLocked(std::string_view name)
{
    if (ZELMetaClass* m = FindLocked(name))
        return m;
    Registry& r = TheRegistry();
    auto* m = new ZELMetaClass(std::string(name));
    // The identifier is given at declaration, not at definition: a name first met as some class's
    // base keeps that number when its own class registers later.
    m->_classId = r.nextClassId++;
    r.byName.emplace(m->_name, m);
    return m;
}

void ZELMetaClassRegistry::DefineLocked(ZELMetaClass* meta, int type, const ZELMetaClass* base, const char* lateType,
                                        const char* framework, std::size_t size)
{
    // Suppose A was registered with base B while B was only declared. If B now registers with base
    // A, the chain of A already contains B, and linking them would make every walk up the bases
    // endless.
    if (base && base->IsAKindOf(meta)) {
        CheckFailure__((std::string("meta-class ") + meta->_name + ": base " + base->GetName() +
                        " is the class itself or derives from it; registered without a base")
                           .c_str(),
                       __FILE__, __LINE__);
        base = nullptr;
    }
    meta->_type = type;
    meta->_base = base;
    // A std::string must not be assigned a null pointer, so a missing text is stored as empty.
    meta->_lateType = lateType ? lateType : "";
    meta->_framework = framework ? framework : "";
    meta->_size = size;
    meta->_defined = true;
}

std::unique_lock<std::mutex> ZELMetaClassRegistry::Lock() { return std::unique_lock(TheRegistry().mutex); }

void ZELMetaClassRegistry::AttachTableLocked(ZELMetaClass* meta, std::unique_ptr<ZELSYPPropertyTable> table)
{
    // Takes ownership; a table attached earlier is destroyed by this assignment.
    meta->_table = std::move(table);
}

const ZELMetaClass* fct_RetrieveMetaObject(const char* className, int type, const ZELMetaClass* base,
                                           const char* lateType, const char* framework, std::size_t size)
{
    if (!className || !*className) {
        CheckFailure__("fct_RetrieveMetaObject: a meta-class needs a class name", __FILE__, __LINE__);
        return nullptr;
    }
    // Filled under the lock, where the registered base cannot change, and reported after the lock
    // is released.
    std::string conflict;
    ZELMetaClass* meta = nullptr;
    {
        auto lock = ZELMetaClassRegistry::Lock();
        meta = ZELMetaClassRegistry::FindOrDeclareLocked(className);
        // A declared name is completed in place. A defined one keeps all its values, and only a
        // different base is reported; a different type, text or size passes without a report.
        if (!meta->IsDefined())
            ZELMetaClassRegistry::DefineLocked(meta, type, base, lateType, framework, size);
        else if (meta->GetBase() != base)
            conflict = std::string("fct_RetrieveMetaObject: ") + className + " is registered with base " +
                       (meta->GetBase() ? meta->GetBase()->GetName() : "(none)") + ", not " +
                       (base ? base->GetName() : "(none)") + "; the first registration stays";
    }
    if (!conflict.empty())
        CheckFailure__(conflict.c_str(), __FILE__, __LINE__);
    return meta;
}

const ZELMetaClass* QueryMetaObject(std::string_view className)
{
    // The result may be a name that is only declared so far; IsDefined() tells the two apart.
    auto lock = ZELMetaClassRegistry::Lock();
    return ZELMetaClassRegistry::FindLocked(className);
}

const ZELMetaClass* QueryMetaObject(const char* className)
{
    return className ? QueryMetaObject(std::string_view(className)) : nullptr;
}

ZELBaseUnknown* ZELSysDynamicCast(const ZELMetaClass* metaObject, ZELBaseUnknown* object)
{
    return metaObject && metaObject->IsInstance(object) ? object : nullptr;
}

// ---- The core's classes ----

namespace {

template <class T>
const ZELMetaClass* CoreMetaObject(const char* name, const ZELMetaClass* base)
{
    const ZELMetaClass* m = fct_RetrieveMetaObject(name, ZELMetaClassTypeImplementation, base, "ZELNull",
                                                   "RenderingBase", sizeof(T));
    // The lambda captures nothing, so it converts to the plain function pointer that
    // SetNativeKindTest takes, with T fixed at compile time.
    if (m)
        m->SetNativeKindTest([](const ZELBaseUnknown* o) { return dynamic_cast<const T*>(o) != nullptr; });
    return m;
}

} // namespace

template <>
const ZELMetaClass* ZELMetaObjectOf<ZELBaseUnknown>()
{
    // The local static is initialised once, even with several threads, and later calls do not
    // touch the registry lock.
    static const ZELMetaClass* const meta = CoreMetaObject<ZELBaseUnknown>("ZELBaseUnknown", nullptr);
    return meta;
}

template <>
const ZELMetaClass* ZELMetaObjectOf<ZELNotification>()
{
    // The base is evaluated as an argument, before fct_RetrieveMetaObject takes the lock. The
    // mutex is not recursive, so registering the base with the lock held would deadlock.
    static const ZELMetaClass* const meta =
        CoreMetaObject<ZELNotification>("ZELNotification", ZELMetaObjectOf<ZELBaseUnknown>());
    return meta;
}

template <>
const ZELMetaClass* ZELMetaObjectOf<ZELSYPEventArgs>()
{
    static const ZELMetaClass* const meta =
        CoreMetaObject<ZELSYPEventArgs>("ZELSYPEventArgs", ZELMetaObjectOf<ZELNotification>());
    return meta;
}

template <>
const ZELMetaClass* ZELMetaObjectOf<ZELSYPEventHandler>()
{
    static const ZELMetaClass* const meta =
        CoreMetaObject<ZELSYPEventHandler>("ZELSYPEventHandler", ZELMetaObjectOf<ZELBaseUnknown>());
    return meta;
}

namespace {

// The core's meta-objects exist from load on, so that QueryMetaObject finds them by name
// before anything asked for them by type.
[[maybe_unused]] const bool coreRegistered = [] {
    // This one call registers ZELBaseUnknown, ZELNotification and ZELSYPEventArgs, in that order,
    // through the nested base arguments.
    ZELMetaObjectOf<ZELSYPEventArgs>();
    ZELMetaObjectOf<ZELSYPEventHandler>();
    return true;
}();

} // namespace
