#pragma once
// Subscriptions by event name. A publisher has a callback manager; a subscriber adds
// callbacks on it for an event name; the publisher's manager dispatches a notification
// to the callbacks of that event. Subscriptions end by RemoveCallbacksOn or when the
// subscriber or the publisher is destroyed, whichever comes first.
#include "ZELCore_export.h"
#include <functional>
#include <memory>
#include <vector>

class ZELNotification;
class ZELCallbackManager;
class ZELEventSubscriber;

using ZELCallbackEvent = const char*;
using ZELCallback = long; // 0 = no subscription
using ZELSubscriberMethod = void (ZELEventSubscriber::*)(ZELCallbackEvent event, void* publisher,
                                                         ZELNotification* notification, void* data,
                                                         ZELCallback callback);
using ZELSubscriberFunction = std::function<void(ZELCallbackEvent event, void* publisher,
                                                 ZELNotification* notification, void* data,
                                                 ZELCallback callback)>;

class ZELCORE_EXPORT ZELEventSubscriber
{
public:
    ZELEventSubscriber();
    virtual ~ZELEventSubscriber();

    ZELEventSubscriber(const ZELEventSubscriber&) = delete;
    ZELEventSubscriber& operator=(const ZELEventSubscriber&) = delete;

    // This object's own manager, as a publisher (made on first use).
    ZELCallbackManager* GetCallbackManager();

    ZELCallback AddCallback(ZELEventSubscriber* publisher, ZELCallbackEvent event,
                            ZELSubscriberMethod method, void* data);
    ZELCallback AddCallback(ZELEventSubscriber* publisher, ZELCallbackEvent event,
                            ZELSubscriberFunction function, void* data = nullptr);
    template <class T>
    ZELCallback AddCallback(ZELEventSubscriber* publisher, ZELCallbackEvent event,
                            void (T::*method)(ZELCallbackEvent, void*, ZELNotification*, void*, ZELCallback),
                            void* data)
    {
        return AddCallback(publisher, event, static_cast<ZELSubscriberMethod>(method), data);
    }

    // Removes this subscriber's callbacks on `publisher` for `event` (null: every
    // event); a non-null `data` removes only those made with it. Returns the count.
    int RemoveCallbacksOn(ZELEventSubscriber* publisher, ZELCallbackEvent event, void* data = nullptr);
    int RemoveCallback(ZELEventSubscriber* publisher, ZELCallback callback);

    const std::shared_ptr<bool>& GetAliveToken() const { return _subscriberAlive; }

private:
    friend class ZELCallbackManager;
    struct PublisherLink
    {
        ZELEventSubscriber* publisher;
        std::weak_ptr<bool> alive;
    };
    // Keeps `publisher` among those this subscriber has callbacks on.
    void RememberPublisher(ZELEventSubscriber* publisher);

    std::unique_ptr<ZELCallbackManager> _manager;
    std::vector<PublisherLink> _publishers;
    std::shared_ptr<bool> _subscriberAlive;
};

// The publisher's manager, or null for a null publisher.
ZELCORE_EXPORT ZELCallbackManager* GetDefaultCallbackManager(ZELEventSubscriber* publisher);
