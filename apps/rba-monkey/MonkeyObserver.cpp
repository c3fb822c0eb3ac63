/*
 * Logs the notifications that reach it, keeps the first failure it sees and runs an armed action
 * at most once, from inside a delivery. Arm sets the action up, OnNotification spends it, and the
 * Take methods each hand over a result and reset it.
 */
#include "MonkeyObserver.h"

#include "ZELNotification.h"

MonkeyObserver::MonkeyObserver(std::function<bool(const ZELCommand*)> isLive)
    : ZELCommand("monkey"), _isLive(std::move(isLive))
{
    // Any sender, any notification.
    AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr), &MonkeyObserver::OnNotification,
                             nullptr);
}

void MonkeyObserver::OnNotification(ZELCommand* sender, ZELNotification* notification, void*)
{
    const std::string className = notification ? notification->GetNotificationClassName() : std::string("(null)");
    // Logged ahead of the liveness test, so CountFrom and TakeReceived include refused senders
    // too.
    _received.push_back({sender, className});
    // The sender is looked up by address before anything is read from it.
    if (!sender || !_isLive(sender)) {
        if (_failure.empty())
            _failure = className + " came from a sender that is not a live control on a page";
        return;
    }
    if (_action && _accept && _accept(sender)) {
        // Moved out and disarmed before the call, so that a notification sent by the action itself
        // can't run it again. `_fired` must be set first because Disarm clears `_what`, and
        // `sender` may be destroyed once the action returns.
        ListenerAction action = std::move(_action);
        _fired = _what;
        Disarm();
        action(sender, notification);
    }
}

std::vector<MonkeyObserver::Received> MonkeyObserver::TakeReceived()
{
    std::vector<Received> out;
    out.swap(_received);
    return out;
}

int MonkeyObserver::CountFrom(const ZELCommand* sender, const std::string& className) const
{
    int n = 0;
    for (const Received& r : _received)
        if (r.sender == sender && (className.empty() || r.className == className))
            ++n;
    return n;
}

std::string MonkeyObserver::TakeFailure()
{
    std::string out;
    out.swap(_failure);
    return out;
}

// Replaces whatever was armed before.
void MonkeyObserver::Arm(std::function<bool(const ZELCommand*)> accept, ListenerAction action, std::string what)
{
    _accept = std::move(accept);
    _action = std::move(action);
    _what = std::move(what);
}

void MonkeyObserver::Disarm()
{
    _accept = nullptr;
    _action = nullptr;
    _what.clear();
}

std::string MonkeyObserver::TakeFired()
{
    std::string out;
    out.swap(_fired);
    return out;
}
