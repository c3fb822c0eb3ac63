#include "ZELCallbackManager.h"
#include "ZELNotification.h"

#include <algorithm>
#include <cstring>

namespace {
ZELCallback g_nextCallbackId = 1;
}

ZELCallbackManager::~ZELCallbackManager()
{
    *_alive = false;
}

ZELCallback ZELCallbackManager::Add(Entry entry)
{
    entry.id = g_nextCallbackId++;
    _entries.push_back(std::move(entry));
    return _entries.back().id;
}

int ZELCallbackManager::Remove(ZELEventSubscriber* subscriber, ZELCallbackEvent event, void* data)
{
    int removed = 0;
    for (Entry& e : _entries) {
        if (e.removed || e.subscriber != subscriber)
            continue;
        if (event && e.event != event)
            continue;
        if (data && e.data != data)
            continue;
        e.removed = true;
        ++removed;
    }
    if (removed) {
        _needsCompaction = true;
        Compact();
    }
    return removed;
}

int ZELCallbackManager::RemoveById(ZELEventSubscriber* subscriber, ZELCallback id)
{
    for (Entry& e : _entries) {
        if (!e.removed && e.id == id && e.subscriber == subscriber) {
            e.removed = true;
            _needsCompaction = true;
            Compact();
            return 1;
        }
    }
    return 0;
}

void ZELCallbackManager::Compact()
{
    if (_dispatchDepth > 0 || !_needsCompaction)
        return;
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    _needsCompaction = false;
}

int ZELCallbackManager::GetCallbackCount() const
{
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const Entry& e) { return !e.removed; }));
}

template <class Match>
int ZELCallbackManager::Dispatch(Match match, ZELCallbackEvent event, ZELNotification* notification, void* publisher)
{
    std::shared_ptr<bool> alive = _alive;
    ++_dispatchDepth;
    int called = 0;
    // Only the entries present when the dispatch starts take part in it.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.removed || !match(e))
            continue;
        if (e.subscriberAlive.expired() || !*e.subscriberAlive.lock())
            continue;
        ++called;
        // The callback may add subscriptions and so move the entries: keep our own copy
        // of the event name it receives.
        const std::string eventName = event ? std::string(event) : e.event;
        ZELCallbackEvent name = eventName.c_str();
        // Copy what the call needs: the callback may remove itself or add others.
        if (e.method) {
            ZELEventSubscriber* subscriber = e.subscriber;
            ZELSubscriberMethod method = e.method;
            void* data = e.data;
            ZELCallback id = e.id;
            (subscriber->*method)(name, publisher, notification, data, id);
        } else {
            ZELSubscriberFunction function = e.function;
            function(name, publisher, notification, e.data, e.id);
        }
        if (!*alive)
            return called;
    }
    --_dispatchDepth;
    Compact();
    return called;
}

int ZELCallbackManager::DispatchCallbacks(ZELNotification* notification, void* publisher)
{
    if (!notification)
        return 0;
    return Dispatch([&](const Entry& e) { return notification->IsAKindOf(e.event.c_str()); },
                    nullptr, notification, publisher);
}

int ZELCallbackManager::DispatchCallbacks(ZELCallbackEvent event, ZELNotification* notification, void* publisher)
{
    if (!event)
        return 0;
    return Dispatch([&](const Entry& e) { return e.event == event; }, event, notification, publisher);
}
