#pragma once
// Meta-classes: what the platform knows of a class at run time.
//
// A meta-object names a class, its base class's meta-object, its kind (type 1: an
// implementation class, the only kind the host makes), a late type and a framework text
// (the library's classes give "ZELNull" and "RenderingBase"), the size of its objects and
// a class identifier, unique in the process and given in registration order from 1 on.
// A class whose meta-class was built by a ZELSYPMetaClassBuilder also has a property
// table, event handlers and an instance factory (ZELSYPPropertyTable).
//
// Meta-objects are made once per class name, on first use, and live as long as the
// process, so a pointer to one never dangles and can be compared for identity. The
// registry is by name: whoever asks for a name gets the same meta-object. A name can be
// known before its class registers (a builder names its base class by text): it then
// has no base and IsDefined() is false until the class registers, in place, so pointers
// taken earlier stay valid.
//
// A class carries the meta-class operations with two macros:
//
//     // Class.h, first in the class body (it leaves the access private):
//     class ZELRbaColorRampNotification : public ZELNotification
//     {
//         ZEL_DECLARE_META_CLASS(ZELRbaColorRampNotification)
//     public:
//         ...
//     };
//     // Class.cpp:
//     ZEL_IMPLEMENT_META_CLASS(ZELRbaColorRampNotification, ZELNotification)
//
// which give ClassName() and IsA() (the class name), MetaObject() and GetMetaObject()
// (registered on first call with fct_RetrieveMetaObject: the name, type 1, the base's
// meta-object, "ZELNull", "RenderingBase" and sizeof), IsAKindOf(const char*) (asked of
// the meta-object), ClassId() and CreateItself() (null), and the static meta_object.
//
// The base named in ZEL_IMPLEMENT_META_CLASS is found with ZELMetaObjectOf<Base>():
// its MetaObject() when it has one; for a class that keeps a chain of class records with
// a name and a base (a static ClassInfo(), as the widget framework's classes do), the
// meta-objects of that chain; for the core's classes (ZELBaseUnknown, ZELNotification,
// ZELSYPEventArgs, ZELSYPEventHandler), meta-objects registered here under their names.
#include "ZELIntrospection_export.h"
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class ZELBaseUnknown;
class ZELNotification;
class ZELSYPEventArgs;
class ZELSYPEventHandler;
class ZELSYPProperty;
class ZELSYPEventHandlerInfo;
class ZELSYPPropertyTable;

// Kind of an implementation class, the one the host registers.
constexpr int ZELMetaClassTypeImplementation = 1;

// A function without arguments that makes a new instance of a class, or null.
using ZELSYPInstanceFactory = ZELBaseUnknown* (*)();

class ZELINTROSPECTION_EXPORT ZELMetaClass
{
public:
    ZELMetaClass(const ZELMetaClass&) = delete;
    ZELMetaClass& operator=(const ZELMetaClass&) = delete;

    const char* GetName() const { return _name.c_str(); }
    int GetType() const { return _type; }
    const ZELMetaClass* GetBase() const { return _base; }
    const char* GetLateType() const { return _lateType.c_str(); }
    const char* GetFramework() const { return _framework.c_str(); }
    // sizeof the class's objects; 0 when the registration did not say.
    std::size_t GetObjectSize() const { return _size; }
    int GetClassId() const { return _classId; }
    // False while the name is only known as some class's base (see above).
    bool IsDefined() const { return _defined; }

    // True when this class is `other` or derives from it. Null reads false.
    bool IsAKindOf(const ZELMetaClass* other) const;
    bool IsAKindOf(std::string_view className) const;
    bool IsAKindOf(const char* className) const
    {
        return className && IsAKindOf(std::string_view(className));
    }

    // True when `object` is of this class or a derived one: by its meta-object when it
    // has one, otherwise (objects of the core's classes) by its C++ class when this
    // meta-object knows that class (see ZELMetaObjectOf).
    bool IsInstance(const ZELBaseUnknown* object) const;

    // ---- Property table (classes built by a ZELSYPMetaClassBuilder) ----
    bool HasPropertyTable() const { return _table != nullptr; }
    // This class's own properties, in registration order; null past the end.
    int GetPropertyCount() const;
    const ZELSYPProperty* GetProperty(int index) const;
    // The property of that name of this class, else of its nearest base that has one;
    // null when none has. Costs one hash lookup per class of the chain, no allocation.
    const ZELSYPProperty* FindProperty(std::string_view name) const;
    int GetEventHandlerCount() const;
    const ZELSYPEventHandlerInfo* GetEventHandler(int index) const;
    const ZELSYPEventHandlerInfo* FindEventHandler(std::string_view name) const;
    // A new instance from the class's instance factory (one reference, the caller's);
    // null without a factory, when it fails, or when it makes an object of another class
    // (reported and released).
    ZELBaseUnknown* CreateInstance() const;
    const ZELSYPPropertyTable* GetPropertyTable() const { return _table.get(); }

    // ---- For ZELMetaObjectOf: how to tell an object of a core class without a
    // meta-object of its own. Set once; later calls are ignored.
    using NativeKindTest = bool (*)(const ZELBaseUnknown* object);
    void SetNativeKindTest(NativeKindTest test) const;

private:
    friend class ZELMetaClassRegistry;
    explicit ZELMetaClass(std::string name);
    ~ZELMetaClass();

    std::string _name;
    int _type = 0;
    const ZELMetaClass* _base = nullptr;
    std::string _lateType;
    std::string _framework;
    std::size_t _size = 0;
    int _classId = 0;
    bool _defined = false;
    mutable NativeKindTest _nativeTest = nullptr;
    std::unique_ptr<ZELSYPPropertyTable> _table;
};

// The meta-object of `className`, registered by the first call with that name: `type`,
// `base` (null for a root), `lateType`, `framework` and `size` are taken from that call
// (or complete a name so far known only as a base). Later calls return the same object;
// one that names another base is reported (CheckFailure__) and changes nothing. A base
// that is the class itself or derives from it is refused (reported; no base), so no
// chain can loop. Null for a null or empty name (reported).
ZELINTROSPECTION_EXPORT const ZELMetaClass* fct_RetrieveMetaObject(const char* className, int type, const ZELMetaClass* base,
                                           const char* lateType, const char* framework, std::size_t size);

// The meta-object registered under `className`, or null.
ZELINTROSPECTION_EXPORT const ZELMetaClass* QueryMetaObject(const char* className);
ZELINTROSPECTION_EXPORT const ZELMetaClass* QueryMetaObject(std::string_view className);

// `object` when it is of the class of `metaObject` or a derived one, else null (also for
// a null argument). The result is the same pointer; static_cast it to the class.
ZELINTROSPECTION_EXPORT ZELBaseUnknown* ZELSysDynamicCast(const ZELMetaClass* metaObject, ZELBaseUnknown* object);

template <class T>
const ZELMetaClass* ZELMetaObjectOf();

// `object` as a T when it is one, by T's meta-object; else null.
template <class T>
T* ZELSysDynamicCast(ZELBaseUnknown* object)
{
    return static_cast<T*>(ZELSysDynamicCast(ZELMetaObjectOf<T>(), object));
}

// The meta-objects of the core's classes, registered here under their class names.
template <>
ZELINTROSPECTION_EXPORT const ZELMetaClass* ZELMetaObjectOf<ZELBaseUnknown>();
template <>
ZELINTROSPECTION_EXPORT const ZELMetaClass* ZELMetaObjectOf<ZELNotification>();
template <>
ZELINTROSPECTION_EXPORT const ZELMetaClass* ZELMetaObjectOf<ZELSYPEventArgs>();
template <>
ZELINTROSPECTION_EXPORT const ZELMetaClass* ZELMetaObjectOf<ZELSYPEventHandler>();

// The meta-objects of a chain of class records (`name`, `base`), each registered with
// type 1, "ZELNull", "RenderingBase" and size 0; the root record's base is
// ZELBaseUnknown. Null for a null record.
template <class Info>
const ZELMetaClass* ZELMetaObjectOfChain(const Info* info)
{
    if (!info)
        return nullptr;
    const ZELMetaClass* base = info->base ? ZELMetaObjectOfChain(info->base) : ZELMetaObjectOf<ZELBaseUnknown>();
    return fct_RetrieveMetaObject(info->name, ZELMetaClassTypeImplementation, base, "ZELNull", "RenderingBase", 0);
}

template <class T>
const ZELMetaClass* ZELMetaObjectOf()
{
    if constexpr (requires { T::MetaObject(); }) {
        return T::MetaObject();
    } else {
        static_assert(requires { T::ClassInfo(); },
                      "ZELMetaObjectOf: the class has neither MetaObject() nor ClassInfo()");
        static const ZELMetaClass* const meta = [] {
            const ZELMetaClass* m = ZELMetaObjectOfChain(T::ClassInfo());
            if (m)
                m->SetNativeKindTest([](const ZELBaseUnknown* o) { return dynamic_cast<const T*>(o) != nullptr; });
            return m;
        }();
        return meta;
    }
}

// The virtual operations override those of whichever base declares them (ZELBaseUnknown
// declares GetMetaObject, widget and notification bases IsA or IsAKindOf) and are new
// otherwise, so they carry no `override`; clang's warning about that is silenced here.
#if defined(__clang__)
#define ZEL_META_CLASS_OVERRIDES_BEGIN                                                     \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define ZEL_META_CLASS_OVERRIDES_END _Pragma("clang diagnostic pop")
#else
#define ZEL_META_CLASS_OVERRIDES_BEGIN
#define ZEL_META_CLASS_OVERRIDES_END
#endif

#define ZEL_DECLARE_META_CLASS(Class)                                                      \
public:                                                                                    \
    static const char* ClassName() { return #Class; }                                      \
    static const ZELMetaClass* MetaObject();                                               \
    [[maybe_unused]] static int ClassId();                                                 \
    static ZELBaseUnknown* CreateItself() { return nullptr; }                              \
    ZEL_META_CLASS_OVERRIDES_BEGIN                                                         \
    virtual const ZELMetaClass* GetMetaObject() const;                                     \
    virtual const char* IsA() const { return #Class; }                                     \
    virtual bool IsAKindOf(const char* className) const;                                   \
    ZEL_META_CLASS_OVERRIDES_END                                                           \
                                                                                           \
private:                                                                                   \
    static const ZELMetaClass* meta_object;

#define ZEL_IMPLEMENT_META_CLASS(Class, Base)                                              \
    const ZELMetaClass* Class::meta_object = nullptr;                                      \
    const ZELMetaClass* Class::MetaObject()                                                \
    {                                                                                      \
        if (!meta_object)                                                                  \
            meta_object = fct_RetrieveMetaObject(#Class, ZELMetaClassTypeImplementation,   \
                                                 ZELMetaObjectOf<Base>(), "ZELNull",       \
                                                 "RenderingBase", sizeof(Class));          \
        return meta_object;                                                                \
    }                                                                                      \
    int Class::ClassId()                                                                   \
    {                                                                                      \
        const ZELMetaClass* m = MetaObject();                                              \
        return m ? m->GetClassId() : 0;                                                    \
    }                                                                                      \
    const ZELMetaClass* Class::GetMetaObject() const { return MetaObject(); }              \
    bool Class::IsAKindOf(const char* className) const                                     \
    {                                                                                      \
        const ZELMetaClass* m = MetaObject();                                              \
        return m && m->IsAKindOf(className);                                               \
    }
