#pragma once
// A weak reference to a counted object: it never keeps the object alive, and reads null
// from the moment the object's last reference is released (see ZELBaseUnknown), so code
// that outlives an object (an event handler kept by a publisher) can tell that it went.
//
// The host has no objects whose implementation is another object: every object is its
// own implementation, so a weak reference can be taken on any object.
#include "ZELIntrospection_export.h"
#include "ZELBaseUnknown.h"

#include <memory>

class ZELINTROSPECTION_EXPORT ZELBaseUnknown_WR
{
public:
    ZELBaseUnknown_WR() = default;
    explicit ZELBaseUnknown_WR(ZELBaseUnknown* object)
    {
        if (object) {
            _object = object;
            _alive = object->GetWeakToken();
        }
    }

    // The object, or null when it is gone or going (or none was given).
    ZELBaseUnknown* Get() const
    {
        const std::shared_ptr<bool> alive = _alive.lock();
        return alive && *alive ? _object : nullptr;
    }
    // A new reference on the object for as long as the holder lives; null when gone.
    ZELRef<ZELBaseUnknown> Lock() const { return ZELRef<ZELBaseUnknown>(Get()); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        _object = nullptr;
        _alive.reset();
    }

private:
    ZELBaseUnknown* _object = nullptr;
    std::weak_ptr<bool> _alive;
};
