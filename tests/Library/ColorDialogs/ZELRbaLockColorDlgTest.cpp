// The lock-colour dialog: its two variants, the choice the radio buttons make, OK and
// Cancel passed on to the father, and the variants and calls it refuses.
#include "DialogTestSupport.h"

#include "ZELDlgLabel.h"
#include "ZELDlgRadioButton.h"
#include "ZELRbaLockColorDlg.h"
#include "ZELTraceTestSink.h"

namespace {
using LockColorTest = DialogTest;
constexpr ZELUInt64 OkCancel = ZELDlgWndBtnOK | ZELDlgWndBtnCancel;
} // namespace

// Each row is one accepted variant, run on a fresh dialog through Build, show and a press of each
// radio button, so the choice is read before, between and after the presses.
TEST_F(LockColorTest, VariantsChooseTheirColours)
{
    struct Case
    {
        int mode;
        const char* upper;
        const char* lower;
        // The numbers GetChoosenColor gives for the upper and the lower radio button: in mode 2
        // the upper one, "Color2", gives 2 and the lower one, "Color3", gives 3.
        int first, second;
    } cases[] = {{1, "Color1", "Color2", 1, 2}, {2, "Color2", "Color3", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* dlg = new ZELRbaLockColorDlg(root.get(), c.mode, OkCancel);
        EXPECT_EQ(dlg->GetName(), "ZELRbaLockColorDlg");
        EXPECT_EQ(dlg->GetChoosenColor(), c.first); // defined before Build too
        ASSERT_EQ(dlg->Build(), S_OK);
        EXPECT_EQ(dlg->GetFirstRadio()->GetName(), c.upper);
        EXPECT_EQ(dlg->GetSecondRadio()->GetName(), c.lower);
        EXPECT_EQ(dlg->GetFirstRadio()->GetState(), ZELDlgChkChecked);
        EXPECT_EQ(dlg->GetWarningLabel()->GetTitle(),
                  ZELUnicodeString("This colour is locked. Choose the colour to edit:"));
        dlg->SetVisibility(ZELDlgShow);
        EXPECT_EQ(dlg->GetChoosenColor(), c.first);
        ASSERT_TRUE(dlg->GetSecondRadio()->SimulateUserPress());
        EXPECT_EQ(dlg->GetChoosenColor(), c.second);
        ASSERT_TRUE(dlg->GetFirstRadio()->SimulateUserPress());
        EXPECT_EQ(dlg->GetChoosenColor(), c.first);
        delete dlg;
    }
    // Checked once after both variants: building, showing and switching the radio buttons must
    // send the father nothing, since the choice is meant to be read from the dialog.
    EXPECT_EQ(recorder.names, Names{});
}

TEST_F(LockColorTest, OkAndCancelReachTheFatherOnce)
{
    auto* dlg = new ZELRbaLockColorDlg(root.get(), 2, OkCancel);
    dlg->Build();
    dlg->SetVisibility(ZELDlgShow);
    dlg->GetSecondRadio()->SimulateUserPress();
    // Cancel comes first because neither button hides the dialog: the same one must still be shown
    // to take the OK below.
    ASSERT_TRUE(dlg->SimulateUserPressCancel());
    EXPECT_EQ(recorder.names, Names{"ZELDlgDiaCANCELNotification"});
    // Compares pointers, not names: the father must receive the very object the getter returns, as
    // callbacks are registered against it.
    EXPECT_EQ(recorder.notifications.back(), dlg->GetDiaCANCELNotification());
    EXPECT_TRUE(dlg->IsShown());
    ASSERT_TRUE(dlg->SimulateUserPressOK());
    EXPECT_EQ(recorder.names, (Names{"ZELDlgDiaCANCELNotification", "ZELDlgDiaOKNotification"}));
    // Variant 2 with its lower radio button pressed gives 3, and neither Cancel nor OK resets that
    // choice.
    EXPECT_EQ(dlg->GetChoosenColor(), 3);
}

TEST_F(LockColorTest, OtherVariantsAndSecondBuildsBuildNothing)
{
    ZELTraceTestSink sink;
    // The values just outside the accepted 1 and 2, and a negative one.
    for (int mode : {0, 3, -1}) {
        SCOPED_TRACE(mode);
        auto* dlg = new ZELRbaLockColorDlg(root.get(), mode, OkCancel);
        EXPECT_EQ(dlg->Build(), E_INVALIDARG);
        EXPECT_EQ(dlg->GetFirstRadio(), nullptr);
        EXPECT_TRUE(dlg->GetChildren().empty());
        // A refused variant still answers with colour 1, whatever the mode: 3 gives 1, not 3.
        EXPECT_EQ(dlg->GetChoosenColor(), 1);
        delete dlg;
    }
    EXPECT_TRUE(sink.Contains("variant 3 refused"));

    auto* dlg = new ZELRbaLockColorDlg(root.get(), 1, OkCancel);
    ASSERT_EQ(dlg->Build(), S_OK);
    const auto children = dlg->GetChildren().size();
    EXPECT_EQ(dlg->Build(), S_FALSE);
    EXPECT_EQ(dlg->GetChildren().size(), children);
    // One OK reaches the father once: the callbacks were not registered twice.
    dlg->SetVisibility(ZELDlgShow);
    dlg->SimulateUserPressOK();
    EXPECT_EQ(recorder.names, Names{"ZELDlgDiaOKNotification"});
}

TEST_F(LockColorTest, AFatherMayDestroyTheDialogOnOkOrCancel)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // The callback captures this pointer by reference and nulls it after the delete, which is
        // how the last check knows that it ran.
        auto* dlg = new ZELRbaLockColorDlg(root.get(), 1, OkCancel);
        dlg->Build();
        dlg->SetVisibility(ZELDlgShow);
        ZELCommand father("father");
        // Replaces root as the receiver, so it must come before the press for the callback to be
        // reached.
        dlg->SetFather(&father);
        father.AddAnalyseNotificationCB(dlg, ok ? dlg->GetDiaOKNotification() : dlg->GetDiaCANCELNotification(),
                                        [&dlg](ZELCommand*, ZELNotification*, void*) {
                                            delete dlg;
                                            dlg = nullptr;
                                        });
        // The dialog is deleted inside this call, which must still return true to its caller.
        EXPECT_TRUE(ok ? dlg->SimulateUserPressOK() : dlg->SimulateUserPressCancel());
        EXPECT_EQ(dlg, nullptr);
    }
}
