#pragma once
// A weak reference to a counted object (a widget, usually): it reads null from the
// moment the object's last reference is released, before any of its destructors run,
// and it never keeps the object alive. Built on the object's weak token (Core).
#include <memory>

template <class T>
class ZELVidWeakRef
{
public:
    ZELVidWeakRef() = default;
    explicit ZELVidWeakRef(T* object)
    {
        if (object) {
            _object = object;
            _alive = object->GetWeakToken();
        }
    }

    // The object, or null when it is gone or going.
    T* Get() const
    {
        std::shared_ptr<bool> alive = _alive.lock();
        return alive && *alive ? _object : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* _object = nullptr;
    std::weak_ptr<bool> _alive;
};
