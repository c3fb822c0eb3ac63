#include "ZELEventSubscriber.h"
#include "ZELCallbackManager.h"

#include <algorithm>

ZELEventSubscriber::ZELEventSubscriber() : _subscriberAlive(std::make_shared<bool>(true)) {}

ZELEventSubscriber::~ZELEventSubscriber()
{
    *_subscriberAlive = false;
    for (const PublisherLink& link : _publishers) {
        if (link.alive.expired() || !*link.alive.lock())
            continue;
        if (link.publisher->_manager)
            link.publisher->_manager->Remove(this, nullptr, nullptr);
    }
    _publishers.clear();
    _manager.reset();
}

ZELCallbackManager* ZELEventSubscriber::GetCallbackManager()
{
    if (!_manager)
        _manager = std::make_unique<ZELCallbackManager>(this);
    return _manager.get();
}

void ZELEventSubscriber::RememberPublisher(ZELEventSubscriber* publisher)
{
    auto known = std::find_if(_publishers.begin(), _publishers.end(),
                              [&](const PublisherLink& l) { return l.publisher == publisher; });
    if (known == _publishers.end())
        _publishers.push_back({publisher, publisher->_subscriberAlive});
}

ZELCallback ZELEventSubscriber::AddCallback(ZELEventSubscriber* publisher, ZELCallbackEvent event,
                                            ZELSubscriberMethod method, void* data)
{
    if (!publisher || !event || !method)
        return 0;
    ZELCallbackManager::Entry e{0, this, _subscriberAlive, event, method, {}, data, false};
    ZELCallback id = publisher->GetCallbackManager()->Add(std::move(e));
    RememberPublisher(publisher);
    return id;
}

ZELCallback ZELEventSubscriber::AddCallback(ZELEventSubscriber* publisher, ZELCallbackEvent event,
                                            ZELSubscriberFunction function, void* data)
{
    if (!publisher || !event || !function)
        return 0;
    ZELCallbackManager::Entry e{0, this, _subscriberAlive, event, nullptr, std::move(function), data, false};
    ZELCallback id = publisher->GetCallbackManager()->Add(std::move(e));
    RememberPublisher(publisher);
    return id;
}

int ZELEventSubscriber::RemoveCallbacksOn(ZELEventSubscriber* publisher, ZELCallbackEvent event, void* data)
{
    if (!publisher || !publisher->_manager)
        return 0;
    return publisher->_manager->Remove(this, event, data);
}

int ZELEventSubscriber::RemoveCallback(ZELEventSubscriber* publisher, ZELCallback callback)
{
    if (!publisher || !publisher->_manager || callback == 0)
        return 0;
    return publisher->_manager->RemoveById(this, callback);
}

ZELCallbackManager* GetDefaultCallbackManager(ZELEventSubscriber* publisher)
{
    return publisher ? publisher->GetCallbackManager() : nullptr;
}
