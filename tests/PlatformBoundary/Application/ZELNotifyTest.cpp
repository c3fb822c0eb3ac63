// Blocking notify windows answered by the test, over the application frame's main window.
#include "ZELApplication.h"
#include "ZELApplicationFrame.h"
#include "ZELDlgDialog.h"
#include "ZELFrmNotify.h"
#include "ZELTraceTestSink.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Checks that a blocking notify window gets its answer without a person and records what it
// showed. The scripted mode, the queue of answers and the list of shown messages are static in
// ZELDlgNotify, so they are shared by all windows and outlive a test; the fixture resets them
// before and after each one. A test queues answers or leaves the queue empty, calls
// DisplayBlocked, then reads the records back. One test also builds an application frame, whose
// main window becomes the parent of the notify window.
class NotifyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZELDlgNotify::SetScriptedMode(true);
        ZELDlgNotify::ClearScriptedAnswers();
        ZELDlgNotify::ClearShownMessages();
    }
    void TearDown() override
    {
        ZELDlgNotify::SetScriptedMode(false);
        ZELDlgNotify::ClearScriptedAnswers();
        ZELDlgNotify::ClearShownMessages();
    }
};
} // namespace

TEST_F(NotifyFixture, FrameMainWindowParentsTheNotifyWindow)
{
    // A frame left registered here would make the one below the second, which gets no main window.
    ASSERT_EQ(ZELApplicationFrame::GetFrame(), nullptr);
    {
        // The inner scope ends the frame's life before the last check, which expects GetFrame to
        // return null again.
        ZELApplicationFrame frame("Gallery");
        ASSERT_EQ(ZELApplicationFrame::GetFrame(), &frame);
        ZELDialog* main = ZELApplicationFrame::GetFrame()->GetMainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(main->IsShown());

        // As an image selector reports an unsupported file, then lets the window go.
        auto* notify = new ZELFrmNotify(main, "errNotify", 0x10000200);
        EXPECT_EQ(notify->DisplayBlocked("File Format Not Supported", "Texture Error"), ZELDlgNfyAnswerOK);
        // The request does not delete the window on the spot; after the idle pass the main window
        // no longer finds it as a child.
        notify->RequestDelayedDestruction();
        ZELApplication::MainApplication()->RunIdlePass();
        EXPECT_EQ(main->FindChild("errNotify"), nullptr);

        const auto& shown = ZELDlgNotify::GetShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].name, "errNotify");
        EXPECT_EQ(shown[0].parentName, "MainWindow");
        EXPECT_EQ(shown[0].title, "Texture Error");
        EXPECT_EQ(shown[0].message, "File Format Not Supported");
        EXPECT_EQ(shown[0].style, 0x10000200u);
        EXPECT_TRUE(shown[0].scripted);

        // Only one frame at a time.
        ZELTraceTestSink sink;
        ZELApplicationFrame second;
        EXPECT_EQ(ZELApplicationFrame::GetFrame(), &frame);
        EXPECT_EQ(second.GetMainWindow(), nullptr);
        EXPECT_TRUE(sink.Contains("second application frame", "ZELHost"));
    }
    EXPECT_EQ(ZELApplicationFrame::GetFrame(), nullptr);
}

TEST_F(NotifyFixture, ScriptedAnswersThenDefaults)
{
    ZELFrmNotify okCancel(nullptr, "ask", ZELDlgWndBtnOK | ZELDlgWndBtnCancel);
    ZELFrmNotify cancelOnly(nullptr, "cancelOnly", ZELDlgWndBtnCancel);
    ZELDlgNotify::AddScriptedAnswer(ZELDlgNfyAnswerCancel);
    ZELDlgNotify::AddScriptedAnswer(ZELDlgNfyAnswerOK);
    // Answers are used first in, first out: Cancel, then OK. The third call finds the queue empty
    // and gets the default, OK, because this window has that button.
    EXPECT_EQ(okCancel.DisplayBlocked("Replace?", "Question"), ZELDlgNfyAnswerCancel);
    EXPECT_EQ(okCancel.DisplayBlocked("Replace?", "Question"), ZELDlgNfyAnswerOK);
    EXPECT_EQ(okCancel.DisplayBlocked("Replace?", "Question"), ZELDlgNfyAnswerOK); // script used up
    // Without an OK button the default falls to Cancel.
    EXPECT_EQ(cancelOnly.DisplayBlocked("Stopped", "Info"), ZELDlgNfyAnswerCancel);
    EXPECT_EQ(okCancel.GetMessage(), "Replace?");
    // Three calls on okCancel and one on cancelOnly make four records: each display counts, even
    // of the same window.
    EXPECT_EQ(ZELDlgNotify::GetShownMessages().size(), 4u);
    EXPECT_EQ(ZELDlgNotify::GetShownMessages()[0].parentName, "");
}

TEST_F(NotifyFixture, NoScreenMeansNoPersonToWaitFor)
{
    // The tests run on the offscreen platform: without scripted mode nothing blocks either.
    ZELDlgNotify::SetScriptedMode(false);
    ZELFrmNotify notify(nullptr, "errNotify", 0x10000200);
    EXPECT_EQ(notify.DisplayBlocked("No Creation Preference Set", "Texture Error"), ZELDlgNfyAnswerOK);
    ASSERT_EQ(ZELDlgNotify::GetShownMessages().size(), 1u);
    // The record is marked scripted although the mode is off, since no person gave the answer.
    EXPECT_TRUE(ZELDlgNotify::GetShownMessages()[0].scripted);
}

TEST_F(NotifyFixture, ResourceChain)
{
    ZELFrmNotify notify(nullptr, "n", 0);
    // Index 0 names the class itself, higher ones its bases in turn, and null ends the chain.
    EXPECT_STREQ(notify.GetResourceFilename(0), "ZELFrmNotify");
    EXPECT_STREQ(notify.GetResourceFilename(1), "ZELDlgNotify");
    EXPECT_STREQ(notify.GetResourceFilename(2), "ZELDialog");
    EXPECT_EQ(notify.GetResourceFilename(3), nullptr);
}
