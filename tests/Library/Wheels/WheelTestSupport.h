#pragma once
// What the wheel tests share: a listener that records every notification reaching it, a
// parentless root frame whose father is that listener, and the idle loop pumped by hand.
#include "ZELApplication.h"
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELInteractiveApplication.h"
#include "ZELNotification.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class NotificationLog : public ZELCommand
{
public:
    NotificationLog() : ZELCommand("log")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand* sender, ZELNotification* n, void*) {
                                     senders.push_back(sender);
                                     notifications.push_back(n);
                                     if (onNotification)
                                         onNotification(n);
                                 });
    }

    void Clear()
    {
        senders.clear();
        notifications.clear();
    }
    int Count(const ZELNotification* n) const
    {
        int count = 0;
        for (const ZELNotification* got : notifications)
            count += got == n;
        return count;
    }
    int Total() const { return static_cast<int>(notifications.size()); }

    std::vector<ZELCommand*> senders;
    std::vector<ZELNotification*> notifications;
    std::function<void(ZELNotification*)> onNotification; // after the entry is logged
};

class WheelTest : public ::testing::Test
{
protected:
    WheelTest() : root(std::make_unique<ZELDlgFrame>(nullptr, "root", 0)) { root->SetFather(&log); }
    ~WheelTest() override
    {
        root.reset();
        ZELDialog::FlushDelayedDestructions();
    }

    static ZELApplication& App() { return *ZELApplication::MainApplication(); }
    // One pass of the idle loop, as the host's event loop would run it.
    static int Idle(int passes = 1)
    {
        int called = 0;
        for (int i = 0; i < passes; ++i)
            called += App().RunIdlePass();
        return called;
    }

    NotificationLog log;
    std::unique_ptr<ZELDlgFrame> root;
};
