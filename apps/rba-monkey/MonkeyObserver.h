#pragma once
// The father of every page root: the listener that every notification no control took
// climbs to. It records each one (sender, class) for the checks of the step, makes sure
// that its sender is alive and on a page, and runs the one action that a step may have
// armed to happen inside a listener (destroying the sender, its row or its page).
#include "ZELCommand.h"

#include <functional>
#include <string>
#include <vector>

class MonkeyObserver : public ZELCommand
{
public:
    struct Received
    {
        const ZELCommand* sender; // compare only: it may be gone
        std::string className;
    };

    // `isLive` answers whether a sender is a live command on a page.
    explicit MonkeyObserver(std::function<bool(const ZELCommand*)> isLive);

    // The notifications received since the last call, oldest first.
    std::vector<Received> TakeReceived();
    // How many of `className` (or of any class, when empty) `sender` sent since the last
    // TakeReceived.
    int CountFrom(const ZELCommand* sender, const std::string& className = std::string()) const;
    // The first broken promise seen inside a delivery (empty: none), and forgetting it.
    std::string TakeFailure();

    // Runs `action` inside the delivery of the next notification whose sender `accept`
    // takes (once).
    using ListenerAction = std::function<void(ZELCommand* sender, ZELNotification* notification)>;
    void Arm(std::function<bool(const ZELCommand*)> accept, ListenerAction action, std::string what);
    bool IsArmed() const { return static_cast<bool>(_action); }
    void Disarm();
    // What the armed action did when it last ran (empty when it has not run).
    std::string TakeFired();

private:
    void OnNotification(ZELCommand* sender, ZELNotification* notification, void* data);

    std::function<bool(const ZELCommand*)> _isLive;
    std::vector<Received> _received;
    std::string _failure;
    std::function<bool(const ZELCommand*)> _accept;
    ListenerAction _action;
    std::string _what;
    std::string _fired;
};
