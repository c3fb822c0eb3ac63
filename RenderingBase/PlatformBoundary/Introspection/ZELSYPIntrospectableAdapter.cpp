/*
 * Delivers the property announcements of one object to its listeners, and keeps the list usable
 * while those listeners add, remove, announce again or detach the object. _depth counts the
 * deliveries in progress: while it is above zero, removal only flags an entry, and the outermost
 * delivery erases the flagged ones at its end. Nothing here locks, so calls on one adapter must
 * not overlap between threads.
 */
#include "ZELSYPIntrospectableAdapter.h"

#include "ZELCheck.h"
#include "ZELSYPProperty.h"

#include <algorithm>

ZEL_IMPLEMENT_META_CLASS(ZELSYPIntrospectableAdapter, ZELBaseUnknown)

ZELSYPIntrospectableAdapter::ZELSYPIntrospectableAdapter(ZELBaseUnknown* object) : _object(object) {}

ZELSYPIntrospectableAdapter::~ZELSYPIntrospectableAdapter() = default;

ZELSYPIntrospectableAdapter* ZELSYPIntrospectableAdapter::Of(ZELISYPIntrospectable* introspectable)
{
    if (!introspectable)
        return nullptr;
    return ZELSysDynamicCast<ZELSYPIntrospectableAdapter>(introspectable->GetIntrospectableImpl());
}

HRESULT ZELSYPIntrospectableAdapter::DispatchModifyProperty(const ZELUnicodeString& property)
{
    // A temporary made by the conversion lives until the full expression ends, so the view stays
    // valid through the whole delivery.
    return DispatchModifyProperty(std::string_view(property.ConvertToUtf8()));
}

HRESULT ZELSYPIntrospectableAdapter::DispatchModifyProperty(std::string_view property)
{
    if (!_object)
        return E_FAIL;
    if (property.empty())
        return E_INVALIDARG;
    // Depths 0 to 31 pass, so 32 deliveries can be nested and the 33rd is refused.
    if (_depth >= MaxAnnouncementDepth) {
        CheckFailure__(("announcement of " + std::string(property) + " nested too deep; listeners keep writing back")
                           .c_str(),
                       __FILE__, __LINE__);
        return E_FAIL;
    }

    // Nobody listens: nothing to deliver, and nobody to mislead with a wrong name.
    if (_listeners.empty())
        return S_OK;

    HRESULT result = S_OK;
    const ZELMetaClass* meta = _object->GetMetaObject();
    const ZELSYPProperty* descriptor = meta ? meta->FindProperty(property) : nullptr;
    if (!descriptor && meta) {
        bool publishes = false;
        // A class with no property table anywhere in its chain has nothing to check the name
        // against, so it is not reported.
        for (const ZELMetaClass* m = meta; m && !publishes; m = m->GetBase())
            publishes = m->HasPropertyTable();
        if (publishes) {
            CheckFailure__((std::string(meta->GetName()) + " announces " + std::string(property) +
                            ", which is not one of its properties")
                               .c_str(),
                           __FILE__, __LINE__);
            result = S_FALSE;
        }
    }

    // Held so that a listener that destroys the object (and with it the owner's reference)
    // leaves this loop something to stand on.
    AddRef();
    ++_depth;
    const std::size_t count = _listeners.size(); // listeners added from here on wait for the next one
    // _object is tested again each round because a listener may have called Detach().
    for (std::size_t i = 0; i < count && _object; ++i) {
        // A copy, not a reference: a listener that adds another can make the vector reallocate.
        const std::shared_ptr<Entry> entry = _listeners[i];
        if (entry->removed)
            continue;
        if (!entry->property.empty() && entry->property != property)
            continue;
        entry->listener(_object, property, descriptor);
    }
    --_depth;
    // Only the outermost delivery may compact; erasing earlier would shift the entries under the
    // index of an outer loop.
    if (_depth == 0 && _needsCompaction)
        Compact();
    // This may drop the last reference and destroy the adapter, so only the local result is used
    // afterwards.
    Release();
    return result;
}

ZELSYPIntrospectableAdapter::ListenerId ZELSYPIntrospectableAdapter::AddPropertyListener(std::string_view property,
                                                                                       Listener listener)
{
    // Calling an empty std::function throws, so it is turned away here and not during a delivery.
    if (!listener)
        return 0;
    const ListenerId id = _nextId++;
    _listeners.push_back(std::make_shared<Entry>(Entry{id, std::string(property), std::move(listener)}));
    return id;
}

int ZELSYPIntrospectableAdapter::RemovePropertyListener(ListenerId id)
{
    for (const std::shared_ptr<Entry>& e : _listeners) {
        if (e->id != id || e->removed)
            continue;
        e->removed = true;
        if (_depth > 0)
            _needsCompaction = true;
        else
            Compact();
        // Return at once: Compact() has changed the vector that this loop is iterating over.
        return 1;
    }
    return 0;
}

int ZELSYPIntrospectableAdapter::GetPropertyListenerCount() const
{
    // Flagged entries may still wait for compaction, so the vector's size could be too high.
    return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(),
                                          [](const std::shared_ptr<Entry>& e) { return !e->removed; }));
}

void ZELSYPIntrospectableAdapter::Compact()
{
    std::erase_if(_listeners, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    _needsCompaction = false;
}

HRESULT ZELSYPAnnounceProperty(ZELISYPIntrospectable* introspectable, const ZELUnicodeString& property)
{
    ZELSYPIntrospectableAdapter* adapter = ZELSYPIntrospectableAdapter::Of(introspectable);
    return adapter ? adapter->DispatchModifyProperty(property) : E_NOINTERFACE;
}
