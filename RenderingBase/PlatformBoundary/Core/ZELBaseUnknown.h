#pragma once
#include "ZELCore_export.h"
#include <memory>
#include <utility>

// Reference counting of platform objects. A new object holds one reference, owned by
// its creator; Release of the last reference deletes it.
//
// Weak references (ZELBaseUnknown_WR, introspection) share the object's weak token,
// which reads false from the moment the last reference is released (or the object is
// destroyed without Release), so a weak reference never resolves to an object whose
// destruction has begun.

class ZELMetaClass;

class ZELCORE_EXPORT ZELBaseUnknown
{
public:
    ZELBaseUnknown() = default;
    ZELBaseUnknown(const ZELBaseUnknown&) : _refCount(1) {}
    ZELBaseUnknown& operator=(const ZELBaseUnknown&) { return *this; }

    unsigned long AddRef() { return ++_refCount; }
    unsigned long Release()
    {
        unsigned long left = --_refCount;
        if (left == 0) {
            if (_weakToken)
                *_weakToken = false;
            delete this;
        }
        return left;
    }
    unsigned long GetRefCount() const { return _refCount; }

    // The meta-class of the object's class, for classes that register one with the
    // introspection; null for the others.
    virtual const ZELMetaClass* GetMetaObject() const { return nullptr; }

    // See weak references above. Made on first use; never shared by a copy.
    const std::shared_ptr<bool>& GetWeakToken() const
    {
        if (!_weakToken)
            _weakToken = std::make_shared<bool>(true);
        return _weakToken;
    }

protected:
    virtual ~ZELBaseUnknown()
    {
        if (_weakToken)
            *_weakToken = false;
    }

private:
    unsigned long _refCount = 1;
    mutable std::shared_ptr<bool> _weakToken;
};

// RAII holder of one reference, for the host's own code.
template <class T>
class ZELRef
{
public:
    ZELRef() = default;
    // Takes over a reference the caller already owns.
    static ZELRef Adopt(T* p) { ZELRef r; r._p = p; return r; }
    // Takes a new reference.
    explicit ZELRef(T* p) : _p(p) { if (_p) _p->AddRef(); }
    ZELRef(const ZELRef& o) : _p(o._p) { if (_p) _p->AddRef(); }
    ZELRef(ZELRef&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ZELRef& operator=(ZELRef o) noexcept { std::swap(_p, o._p); return *this; }
    ~ZELRef() { if (_p) _p->Release(); }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    explicit operator bool() const { return _p != nullptr; }

private:
    T* _p = nullptr;
};

