#pragma once
// The callbacks that subscribers added on one publisher, by event name. Dispatch runs
// them in the order they were added; removals during a dispatch take effect at once.
#include "ZELCore_export.h"
#include "ZELEventSubscriber.h"

#include <string>
#include <vector>

class ZELCORE_EXPORT ZELCallbackManager
{
public:
    explicit ZELCallbackManager(ZELEventSubscriber* publisher) : _publisher(publisher) {}
    ~ZELCallbackManager();

    ZELCallbackManager(const ZELCallbackManager&) = delete;
    ZELCallbackManager& operator=(const ZELCallbackManager&) = delete;

    // Runs the callbacks whose event names a class that `notification` is a kind of.
    // `publisher` is what the callbacks receive as their publisher argument.
    int DispatchCallbacks(ZELNotification* notification, void* publisher);
    // Runs the callbacks added for exactly `event`.
    int DispatchCallbacks(ZELCallbackEvent event, ZELNotification* notification, void* publisher);

    int GetCallbackCount() const;
    ZELEventSubscriber* GetPublisher() const { return _publisher; }

private:
    friend class ZELEventSubscriber;
    struct Entry
    {
        ZELCallback id;
        ZELEventSubscriber* subscriber;
        std::weak_ptr<bool> subscriberAlive;
        std::string event;
        ZELSubscriberMethod method;
        ZELSubscriberFunction function;
        void* data;
        bool removed;
    };

    ZELCallback Add(Entry entry);
    int Remove(ZELEventSubscriber* subscriber, ZELCallbackEvent event, void* data);
    int RemoveById(ZELEventSubscriber* subscriber, ZELCallback id);
    template <class Match>
    int Dispatch(Match match, ZELCallbackEvent event, ZELNotification* notification, void* publisher);
    void Compact();

    ZELEventSubscriber* _publisher;
    std::vector<Entry> _entries;
    int _dispatchDepth = 0;
    bool _needsCompaction = false;
    // Shared with dispatches in progress so that they stop if the publisher dies.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
