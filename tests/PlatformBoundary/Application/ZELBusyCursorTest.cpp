// The busy cursor: counted, and never left behind once the application is idle again.
#include "ZELInteractiveApplication.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace {
Qt::CursorShape Shown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor: no override at all
}
} // namespace

TEST(BusyCursor, CountedAndEndedByTheNextIdlePass)
{
    ZELInteractiveApplication* app = ZELApplication::MainApplication();
    ASSERT_EQ(Shown(), Qt::BitmapCursor);

    app->SetBusyCursor(1);
    app->SetBusyCursor(1);
    EXPECT_EQ(app->GetBusyCursorCount(), 2);
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    app->SetBusyCursor(0);
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    app->SetBusyCursor(0);
    EXPECT_EQ(Shown(), Qt::BitmapCursor);
    app->SetBusyCursor(0); // never below zero
    EXPECT_EQ(app->GetBusyCursorCount(), 0);

    // Set and never unset: the idle pass after the work ends it, and a timer asks for that
    // pass even without idle tasks.
    app->SetBusyCursor();
    EXPECT_TRUE(app->IsBusyCursorShown());
    EXPECT_TRUE(app->IsIdleTimerActive());
    app->RunIdlePass();
    EXPECT_FALSE(app->IsBusyCursorShown());
    EXPECT_EQ(Shown(), Qt::BitmapCursor);
}

TEST(BusyCursor, SuspendedUnderABlockingWindow)
{
    ZELInteractiveApplication* app = ZELApplication::MainApplication();
    app->SetBusyCursor(1);
    app->SuspendBusyCursor();
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
    app->SuspendBusyCursor();
    app->ResumeBusyCursor();
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
    app->ResumeBusyCursor();
    EXPECT_EQ(Shown(), Qt::WaitCursor);

    // Ended while suspended: both cursors go, and resuming later pushes nothing back.
    app->SuspendBusyCursor();
    app->RunIdlePass();
    EXPECT_EQ(Shown(), Qt::BitmapCursor);
    app->ResumeBusyCursor();
    EXPECT_EQ(Shown(), Qt::BitmapCursor);

    // Made busy while suspended: the arrow stays on top until the suspension ends.
    app->SuspendBusyCursor();
    app->SetBusyCursor(1);
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
    app->ResumeBusyCursor();
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    app->SetBusyCursor(0);
    EXPECT_EQ(Shown(), Qt::BitmapCursor);
}
