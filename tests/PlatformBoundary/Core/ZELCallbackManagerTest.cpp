// Subscriptions by event name through a publisher's callback manager.
#include "ZELCallbackManager.h"
#include "ZELNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
ZEL_DECLARE_NOTIFICATION(TestRampNotification, ZELNotification);

struct Subscriber : ZELEventSubscriber
{
    std::vector<std::string> seen;
    void OnEvent(ZELCallbackEvent event, void*, ZELNotification*, void*, ZELCallback) { seen.push_back(event); }
};
} // namespace

TEST(CallbackManager, DispatchesByEventNameAndByNotificationClass)
{
    ZELEventSubscriber publisher;
    Subscriber s;
    s.AddCallback(&publisher, "NEW_COLOR_CHANGED()", &Subscriber::OnEvent, nullptr);
    s.AddCallback(&publisher, "TestRampNotification", &Subscriber::OnEvent, nullptr);
    auto* n = new TestRampNotification;

    EXPECT_EQ(GetDefaultCallbackManager(&publisher)->DispatchCallbacks("NEW_COLOR_CHANGED()", n, &publisher), 1);
    EXPECT_EQ(GetDefaultCallbackManager(&publisher)->DispatchCallbacks(n, &publisher), 1);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"NEW_COLOR_CHANGED()", "TestRampNotification"}));

    EXPECT_EQ(s.RemoveCallbacksOn(&publisher, "NEW_COLOR_CHANGED()"), 1);
    EXPECT_EQ(GetDefaultCallbackManager(&publisher)->DispatchCallbacks("NEW_COLOR_CHANGED()", n, &publisher), 0);
    n->Release();
    EXPECT_EQ(GetDefaultCallbackManager(nullptr), nullptr);
}

TEST(CallbackManager, SubscriptionsEndWithEitherSide)
{
    auto* publisher = new ZELEventSubscriber;
    {
        Subscriber s;
        s.AddCallback(publisher, "E", &Subscriber::OnEvent, nullptr);
        EXPECT_EQ(publisher->GetCallbackManager()->GetCallbackCount(), 1);
    }
    EXPECT_EQ(publisher->GetCallbackManager()->GetCallbackCount(), 0);

    Subscriber s;
    s.AddCallback(publisher, "E", &Subscriber::OnEvent, nullptr);
    delete publisher; // the subscriber must not touch it afterwards
    SUCCEED();
}

TEST(CallbackManager, ACallbackRemovingTheNextOneDuringDispatch)
{
    ZELEventSubscriber publisher;
    Subscriber s;
    int second = 0;
    ZELCallback b = 0;
    s.AddCallback(&publisher, "E", [&](ZELCallbackEvent, void*, ZELNotification*, void*, ZELCallback) {
        s.RemoveCallback(&publisher, b);
    });
    b = s.AddCallback(&publisher, "E", [&](ZELCallbackEvent, void*, ZELNotification*, void*, ZELCallback) { ++second; });
    EXPECT_EQ(publisher.GetCallbackManager()->DispatchCallbacks("E", nullptr, &publisher), 1);
    EXPECT_EQ(second, 0);
}

TEST(CallbackManager, ACallbackAddingSubscriptionsStillReadsItsEventName)
{
    ZELEventSubscriber publisher;
    Subscriber s;
    std::string seen;
    s.AddCallback(&publisher, "Short", [&](ZELCallbackEvent event, void*, ZELNotification*, void*, ZELCallback) {
        for (int i = 0; i < 64; ++i) // enough to move the entries
            s.AddCallback(&publisher, "Other", &Subscriber::OnEvent, nullptr);
        seen = event;
    });
    auto* n = new TestRampNotification;
    publisher.GetCallbackManager()->DispatchCallbacks("Short", n, &publisher);
    EXPECT_EQ(seen, "Short");
    n->Release();
}
