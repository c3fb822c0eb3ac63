#pragma once
// The introspection of one object: announcements of its changed properties to the
// listeners that bound to them (widgets of a style template, tests), and by-name access to
// its properties through its meta-class.
//
// Ownership: the object owns its adapter (one reference) and calls Detach() in its
// destructor; anyone else may hold a reference, and after Detach the adapter announces
// nothing and reads nothing.
//
// Announcements. DispatchModifyProperty(name) calls, in the order they were added, the
// listeners of that property and the listeners of every property (added with an empty
// name), each with the object, the name and the property's descriptor (null when the
// object's class has no property of that name). Delivery is synchronous and re-entrant:
// a listener may write a property, which announces again at once (the nested delivery
// runs completely before the outer one goes on), add listeners (called from the next
// announcement on), remove listeners (not called any more, even later in the same
// delivery) or destroy the object (the delivery stops). Nesting deeper than
// MaxAnnouncementDepth is refused with a check report, so two listeners that keep writing
// each other's property cannot overflow the stack.
#include "ZELIntrospection_export.h"
#include "ZELBaseUnknown.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMetaClass.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ZELSYPProperty;

class ZELINTROSPECTION_EXPORT ZELSYPIntrospectableAdapter : public ZELBaseUnknown, public ZELISYPIntrospectable
{
    ZEL_DECLARE_META_CLASS(ZELSYPIntrospectableAdapter)

public:
    using Listener = std::function<void(ZELBaseUnknown* object, std::string_view property,
                                        const ZELSYPProperty* descriptor)>;
    using ListenerId = unsigned long; // 0 = none

    static constexpr int MaxAnnouncementDepth = 32;

    // The adapter of `object` (not owned: the object owns the adapter).
    explicit ZELSYPIntrospectableAdapter(ZELBaseUnknown* object);

    // The implementation behind `introspectable`, when it is an adapter; else null.
    static ZELSYPIntrospectableAdapter* Of(ZELISYPIntrospectable* introspectable);

    ZELBaseUnknown* GetObject() const { return _object; }
    // The object is going: nothing is announced from now on (a delivery in progress stops).
    void Detach() { _object = nullptr; }

    // S_OK; S_FALSE when the object's class publishes properties but none of that name
    // (the listeners are still called, and a check report names the property; the name
    // is checked only when someone listens);
    // E_INVALIDARG for an empty name; E_FAIL once detached or past the nesting limit
    // (nothing called).
    HRESULT DispatchModifyProperty(const ZELUnicodeString& property);
    HRESULT DispatchModifyProperty(std::string_view property);
    HRESULT DispatchModifyProperty(const char* property)
    {
        return DispatchModifyProperty(std::string_view(property ? property : ""));
    }

    // Listens to `property` (empty: every property). Returns the listener's id, or 0 for
    // an empty listener.
    ListenerId AddPropertyListener(std::string_view property, Listener listener);
    // Returns 1 when the listener was there, else 0.
    int RemovePropertyListener(ListenerId id);
    int GetPropertyListenerCount() const;

    // An adapter is its own implementation.
    ZELBaseUnknown* GetIntrospectableImpl() const override { return const_cast<ZELSYPIntrospectableAdapter*>(this); }

private:
    ~ZELSYPIntrospectableAdapter() override;
    void Compact();

    struct Entry
    {
        ListenerId id;
        std::string property;
        Listener listener;
        bool removed = false;
    };

    ZELBaseUnknown* _object;
    std::vector<std::shared_ptr<Entry>> _listeners;
    ListenerId _nextId = 1;
    int _depth = 0;
    bool _needsCompaction = false;
};

// Announces `property` of `introspectable` through its adapter. E_NOINTERFACE when it
// has none (the caller reports it); otherwise as DispatchModifyProperty.
ZELINTROSPECTION_EXPORT HRESULT ZELSYPAnnounceProperty(ZELISYPIntrospectable* introspectable, const ZELUnicodeString& property);
