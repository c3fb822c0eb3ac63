// Delivery along the command tree: who is called, in which order, and what happens
// when callbacks change the registrations or destroy their command mid-delivery.
#include "ZELCommand.h"
#include "ZELNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ZEL_DECLARE_NOTIFICATION(TestBaseNotification, ZELNotification);
ZEL_DECLARE_NOTIFICATION(TestDerivedNotification, TestBaseNotification);

struct Listener : ZELCommand
{
    using ZELCommand::ZELCommand;
    std::vector<std::string>* log = nullptr;
    void OnA(ZELCommand*, ZELNotification*, void* data) { log->push_back(GetName().str() + ":A:" + static_cast<const char*>(data)); }
    void OnB(ZELCommand*, ZELNotification*, void*) { log->push_back(GetName().str() + ":B"); }
};

struct Tree : ::testing::Test
{
    std::vector<std::string> log;
    Listener root{"root"};
    Listener panel{"panel", &root};
    ZELCommand control{"control", &panel};
    TestDerivedNotification* derived = new TestDerivedNotification;
    TestBaseNotification* base = new TestBaseNotification;
    void SetUp() override { root.log = panel.log = &log; }
    void TearDown() override { derived->Release(); base->Release(); }
};

} // namespace

TEST_F(Tree, MatchingCallbacksRunInOrderAndStopTheClimb)
{
    static char one[] = "1", two[] = "2";
    panel.AddAnalyseNotificationCB(&control, derived, &Listener::OnA, one);
    panel.AddAnalyseNotificationCB(&control, derived, &Listener::OnA, two);
    root.AddAnalyseNotificationCB(&control, derived, &Listener::OnB, nullptr);

    EXPECT_TRUE(control.SendNotification(control.GetFather(), derived));
    EXPECT_EQ(log, (std::vector<std::string>{"panel:A:1", "panel:A:2"}));
}

TEST_F(Tree, UnmatchedNotificationsClimbToTheFathers)
{
    root.AddAnalyseNotificationCB(&control, derived, &Listener::OnB, nullptr);
    panel.AddAnalyseNotificationCB(&control, base, &Listener::OnB, nullptr); // another object

    EXPECT_TRUE(control.SendNotification(control.GetFather(), derived));
    EXPECT_EQ(log, (std::vector<std::string>{"root:B"}));
    log.clear();
    EXPECT_TRUE(control.SendNotification(control.GetFather(), base));
    EXPECT_EQ(log, (std::vector<std::string>{"panel:B"}));
}

TEST_F(Tree, ClassNamesMatchDerivedClassesAndNullMatchesAnything)
{
    panel.AddAnalyseNotificationCB(nullptr, "TestBaseNotification", &Listener::OnB, nullptr);
    root.AddAnalyseNotificationCB(nullptr, static_cast<const char*>(nullptr), &Listener::OnB, nullptr);

    control.SendNotification(&panel, derived);          // derived is a kind of base
    control.SendNotification(&root, base);              // root takes anything
    EXPECT_EQ(log, (std::vector<std::string>{"panel:B", "root:B"}));
    EXPECT_FALSE(control.SendNotification(nullptr, derived));
}

TEST_F(Tree, RemovalDuringDeliveryStopsLaterCallbacksAndAdditionsWait)
{
    int second = 0, added = 0;
    panel.AddAnalyseNotificationCB(&control, derived, [&](ZELCommand*, ZELNotification*, void*) {
        panel.RemoveAnalyseNotificationCB(&control, derived);
        panel.AddAnalyseNotificationCB(&control, derived, [&](ZELCommand*, ZELNotification*, void*) { ++added; });
    });
    panel.AddAnalyseNotificationCB(&control, derived, [&](ZELCommand*, ZELNotification*, void*) { ++second; });

    control.SendNotification(&panel, derived);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    control.SendNotification(&panel, derived);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(panel.GetAnalyseNotificationCBCount(), 1);
}

TEST(Command, ACommandDestroyedByItsOwnCallbackEndsTheDelivery)
{
    ZELCommand sender("sender");
    auto* receiver = new ZELCommand("receiver");
    auto* n = new TestBaseNotification;
    int after = 0;
    receiver->AddAnalyseNotificationCB(&sender, n, [&](ZELCommand*, ZELNotification*, void*) { delete receiver; });
    receiver->AddAnalyseNotificationCB(&sender, n, [&](ZELCommand*, ZELNotification*, void*) { ++after; });
    EXPECT_TRUE(sender.SendNotification(receiver, n));
    EXPECT_EQ(after, 0);
    n->Release();
}

TEST(Command, FathersAndSonsForgetEachOther)
{
    auto* father = new ZELCommand("father");
    ZELCommand son("son", father);
    EXPECT_EQ(father->GetSons().size(), 1u);
    delete father;
    EXPECT_EQ(son.GetFather(), nullptr);
}
