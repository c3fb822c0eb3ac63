// Idle tasks: who is called in a pass, and who is never called again.
#include "ZELApplication.h"
#include "ZELCommand.h"
#include "ZELDialog.h"
#include "ZELInteractiveApplication.h"
#include "ZELTraceTestSink.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A command whose idle task logs its calls and then runs an optional action, so that a
// test can make a task remove, subscribe or destroy things from inside a pass.
class TaskCommand : public ZELCommand
{
public:
    TaskCommand(std::string tag, std::vector<std::string>& log) : ZELCommand(tag.c_str()), _tag(std::move(tag)), _log(log) {}
    static void DoWhenIdle(ZELCommand* command, int kind, void* data)
    {
        auto* self = static_cast<TaskCommand*>(command);
        self->_log.push_back(self->_tag + (kind == ZELAppIdleTask ? "" : "?") + (data ? "+data" : ""));
        if (self->action) {
            auto action = self->action; // the action may destroy this command
            action();
        }
    }
    std::function<void()> action;

private:
    std::string _tag;
    std::vector<std::string>& _log;
};

class IdleFixture : public ::testing::Test
{
protected:
    void Subscribe(TaskCommand* command, void* data = nullptr)
    {
        ASSERT_EQ(app.Subscribe(ZELAppIdleTask, command, data, &TaskCommand::DoWhenIdle), S_OK);
    }
    std::string Pass()
    {
        log.clear();
        app.RunIdlePass();
        std::string joined;
        for (const auto& entry : log)
            joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }

    ZELApplication app{"idle test"};
    std::vector<std::string> log;
};

} // namespace

TEST_F(IdleFixture, TasksRunOnEveryPassInOrderUntilRemoved)
{
    TaskCommand a("a", log), b("b", log);
    int datum = 0;
    Subscribe(&a, &datum);
    Subscribe(&b);
    EXPECT_EQ(Pass(), "a+data b");
    EXPECT_EQ(Pass(), "a+data b");
    EXPECT_EQ(app.GetSubscriptionCount(), 2);

    // Subscribing again replaces the task in its place, never doubles it.
    EXPECT_EQ(app.Subscribe(ZELAppIdleTask, &a, nullptr, &TaskCommand::DoWhenIdle), S_FALSE);
    EXPECT_EQ(Pass(), "a b");

    EXPECT_EQ(app.RemoveSubscribe(ZELAppIdleTask, &a), S_OK);
    EXPECT_EQ(app.RemoveSubscribe(ZELAppIdleTask, &a), S_FALSE);
    EXPECT_FALSE(app.IsSubscribed(ZELAppIdleTask, &a));
    EXPECT_EQ(Pass(), "b");
    app.RemoveSubscribe(ZELAppIdleTask, &b);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(app.GetIdlePassCount(), 5);
}

TEST_F(IdleFixture, ChangesDuringAPassTakeEffectAtOnceForRemovalsAndNextPassForAdditions)
{
    TaskCommand a("a", log), b("b", log), c("c", log), late("late", log);
    Subscribe(&a);
    Subscribe(&b);
    Subscribe(&c);
    // a removes b (later in this pass) and subscribes late; c removes itself.
    a.action = [&] {
        app.RemoveSubscribe(ZELAppIdleTask, &b);
        app.Subscribe(ZELAppIdleTask, &late, nullptr, &TaskCommand::DoWhenIdle);
        a.action = nullptr;
    };
    c.action = [&] { EXPECT_EQ(app.RemoveSubscribe(ZELAppIdleTask, &c), S_OK); };
    EXPECT_EQ(Pass(), "a c");
    EXPECT_EQ(Pass(), "a late");
    EXPECT_EQ(app.GetSubscriptionCount(), 2);

    // Removed and subscribed again inside one pass: it waits for the next pass.
    a.action = [&] {
        app.RemoveSubscribe(ZELAppIdleTask, &late);
        app.Subscribe(ZELAppIdleTask, &late, nullptr, &TaskCommand::DoWhenIdle);
        a.action = nullptr;
    };
    EXPECT_EQ(Pass(), "a");
    EXPECT_EQ(Pass(), "a late");
}

TEST_F(IdleFixture, DestroyedCommandsAreNeverCalledAgain)
{
    auto doomed = std::make_unique<TaskCommand>("doomed", log);
    auto later = std::make_unique<TaskCommand>("later", log);
    auto self = std::make_unique<TaskCommand>("self", log);
    TaskCommand first("first", log);
    Subscribe(&first);
    Subscribe(doomed.get());
    Subscribe(later.get());
    Subscribe(self.get());

    // Destroyed between passes, without removing its task.
    doomed.reset();
    EXPECT_EQ(Pass(), "first later self");
    // Destroyed during a pass by an earlier task; and a task that destroys its own command.
    first.action = [&] { later.reset(); first.action = nullptr; };
    self->action = [&] { self.reset(); };
    EXPECT_EQ(Pass(), "first self");
    EXPECT_EQ(Pass(), "first");
    EXPECT_EQ(app.GetSubscriptionCount(), 1);
}

TEST_F(IdleFixture, NestedPassesAndBadSubscriptionsDoNothing)
{
    TaskCommand a("a", log);
    int nested = -1;
    a.action = [&] { nested = app.RunIdlePass(); };
    Subscribe(&a);
    EXPECT_EQ(Pass(), "a");
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(app.GetIdlePassCount(), 1);

    ZELTraceTestSink sink;
    TaskCommand b("b", log);
    EXPECT_EQ(app.Subscribe(1, &b, nullptr, &TaskCommand::DoWhenIdle), E_INVALIDARG);
    EXPECT_EQ(app.Subscribe(ZELAppIdleTask, &b, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(app.RemoveSubscribe(3, &a), E_INVALIDARG);
    EXPECT_EQ(sink.GetTexts("ZELHost").size(), 3u);
    a.action = nullptr;
    EXPECT_EQ(Pass(), "a");
}

TEST_F(IdleFixture, NullCommandTasksAreAllowed)
{
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    ASSERT_EQ(app.Subscribe(ZELAppIdleTask, nullptr, nullptr, [](ZELCommand* c, int, void*) {
        if (!c)
            ++*counter;
    }), S_OK);
    app.RunIdlePass();
    app.RunIdlePass();
    EXPECT_EQ(app.RemoveSubscribe(ZELAppIdleTask, nullptr), S_OK);
    app.RunIdlePass();
    EXPECT_EQ(calls, 2);
}

TEST_F(IdleFixture, TheEventLoopRunsPassesOnlyWhenSpun)
{
    TaskCommand a("a", log);
    EXPECT_FALSE(app.IsIdleTimerActive());
    Subscribe(&a);
    EXPECT_TRUE(app.IsIdleTimerActive());
    EXPECT_EQ(app.GetIdlePassCount(), 0); // nothing runs behind the test's back

    QCoreApplication::processEvents();
    EXPECT_GE(app.GetIdlePassCount(), 1);
    EXPECT_FALSE(log.empty());

    app.RemoveSubscribe(ZELAppIdleTask, &a);
    EXPECT_FALSE(app.IsIdleTimerActive());
    const long passes = app.GetIdlePassCount();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.GetIdlePassCount(), passes);
}

TEST_F(IdleFixture, APassEndsWithTheDelayedDestructions)
{
    auto* dialog = new ZELDialog(nullptr, "doomed");
    dialog->RequestDelayedDestruction();
    ASSERT_EQ(ZELDialog::GetPendingDestructionCount(), 1);
    app.RunIdlePass();
    EXPECT_EQ(ZELDialog::GetPendingDestructionCount(), 0);
}

TEST(MainApplication, IsMadeOnFirstUseAndKept)
{
    ZELInteractiveApplication* main = ZELApplication::MainApplication();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ZELApplication::MainApplication(), main);
    // Another application made now is not the main one.
    ZELTraceTestSink sink;
    ZELInteractiveApplication other("other");
    EXPECT_EQ(ZELApplication::MainApplication(), main);
    EXPECT_TRUE(sink.Contains("not the main one", "ZELHost"));
}
