// Dialogs: buttons by style, where their notifications go, closing the window, Escape.
#include "DialogTestSupport.h"
#include "ZELDlgDialog.h"
#include "ZELDlgLabel.h"

#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

namespace {

// The tests compare these strings with the names the recorder logs, so both spelling and order of
// arrival matter.
const std::string OK = "ZELDlgDiaOKNotification";
const std::string Apply = "ZELDlgDiaAPPLYNotification";
const std::string Cancel = "ZELDlgDiaCANCELNotification";
const std::string Close = "ZELDlgWindCloseNotification";

class DlgTest : public DialogTest
{
protected:
    // The dialog becomes a child of root, so a test must not wrap the returned pointer in an owner
    // of its own. It is shown here because simulated presses on a hidden dialog return false.
    ZELDlgDialog* Make(ZELUInt64 style)
    {
        auto* d = new ZELDlgDialog(root.get(), "dialog", style);
        d->SetVisibility(ZELDlgShow);
        return d;
    }
};

TEST_F(DlgTest, StyleChoosesTheButtons)
{
    struct Row
    {
        ZELUInt64 style;
        bool ok, apply, cancel;
    } rows[] = {{0, false, false, false},
                {ZELDlgWndBtnOK, true, false, false},
                {ZELDlgWndBtnOK | ZELDlgWndBtnCancel, true, false, true},
                {0x240e01, true, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style);
        // No parent and automatic storage: each row's dialog is gone before the next one is built.
        ZELDlgDialog d(nullptr, "d", r.style);
        EXPECT_EQ(d.GetOKButton() != nullptr, r.ok);
        EXPECT_EQ(d.GetApplyButton() != nullptr, r.apply);
        EXPECT_EQ(d.GetCancelButton() != nullptr, r.cancel);
        EXPECT_EQ(d.SimulateUserPressApply(), false); // hidden: the user cannot press anything
    }
}

TEST_F(DlgTest, IsAWindowHiddenUntilShown)
{
    // Built directly because Make would already have shown it.
    auto* d = new ZELDlgDialog(root.get(), "dialog", ZELDlgWndBtnOK);
    EXPECT_TRUE(d->IsWindow());
    EXPECT_TRUE(d->GetView()->isWindow());
    EXPECT_FALSE(d->IsShown());
    EXPECT_FALSE(d->SimulateUserPressOK());
    // A window is never put on its parent's grid.
    EXPECT_EQ(root->GetGridLayout()->indexOf(d->GetView()), -1);
    d->SetVisibility(ZELDlgShowRaised);
    EXPECT_TRUE(d->GetView()->isVisible());
}

TEST_F(DlgTest, ButtonsReachTheDialogsOwnCallbacksFirstThenTheFather)
{
    ZELDlgDialog* d = Make(ZELDlgWndBtnOK | ZELDlgWndBtnApply | ZELDlgWndBtnCancel);
    ASSERT_TRUE(d->SimulateUserPressApply());
    ASSERT_TRUE(d->SimulateUserPressCancel());
    ASSERT_TRUE(d->SimulateUserPressOK());
    EXPECT_EQ(recorder.names, (Names{Apply, Cancel, OK}));
    // Index 0 is the Apply press and index 2 the OK press, following the order of the three calls
    // above.
    EXPECT_EQ(recorder.senders[0], d);
    EXPECT_EQ(recorder.notifications[2], d->GetDiaOKNotification());
    // The dialog stays open: its listener decides.
    EXPECT_TRUE(d->IsShown());

    // A callback of the dialog on itself takes OK; the father does not see it unless the
    // callback passes it on.
    recorder.Clear();
    int taken = 0;
    // Sender and receiver are both the dialog, so this callback runs before the father is tried.
    // Without the SendNotification call inside it, the recorder would stay empty and the last
    // check would fail.
    d->AddAnalyseNotificationCB(d, d->GetDiaOKNotification(), [&](ZELCommand*, ZELNotification* n, void*) {
        ++taken;
        d->SendNotification(d->GetFather(), n);
    });
    ASSERT_TRUE(d->SimulateUserPressOK());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(recorder.names, Names{OK});
}

TEST_F(DlgTest, ClosingTheWindowHidesItThenNotifies)
{
    ZELDlgDialog* d = Make(ZELDlgWndBtnOK);
    bool hiddenWhenNotified = false;
    recorder.AddAnalyseNotificationCB(d, d->GetWindCloseNotification(), [&](ZELCommand*, ZELNotification*, void*) {
        hiddenWhenNotified = !d->IsShown();
        // Destruction is only requested here, so d can still be read after SimulateUserClose
        // returns. The flush below destroys it and returns 1.
        d->RequestDelayedDestruction();
    });
    ASSERT_TRUE(d->SimulateUserClose());
    EXPECT_TRUE(hiddenWhenNotified);
    EXPECT_EQ(recorder.Count(Close), 1);
    EXPECT_TRUE(d->GetView()->isHidden());
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 1);
    EXPECT_TRUE(root->GetChildren().empty());
}

TEST_F(DlgTest, ListenerMayDestroyTheDialogAtOnceOnClose)
{
    ZELDlgDialog* d = Make(0);
    // Captures d by value and deletes the sender while its own notification is being delivered.
    // From then on d dangles, so only root is examined afterwards.
    recorder.AddAnalyseNotificationCB(d, d->GetWindCloseNotification(),
                                      [d](ZELCommand*, ZELNotification*, void*) { delete d; });
    d->SimulateUserClose();
    EXPECT_TRUE(root->GetChildren().empty());
}

TEST_F(DlgTest, EscapePressesCancelOrClosesTheWindow)
{
    ZELDlgDialog* withCancel = Make(ZELDlgWndBtnOK | ZELDlgWndBtnCancel);
    ASSERT_TRUE(withCancel->SimulateUserEscape());
    EXPECT_EQ(recorder.names, Names{Cancel});
    EXPECT_TRUE(withCancel->IsShown());

    // Without this, the Cancel logged by the first dialog would still precede Close in the
    // comparison below.
    recorder.Clear();
    ZELDlgDialog* withoutCancel = Make(ZELDlgWndBtnOK);
    ASSERT_TRUE(withoutCancel->SimulateUserEscape());
    EXPECT_EQ(recorder.names, Names{Close});
    EXPECT_FALSE(withoutCancel->IsShown());
}

TEST_F(DlgTest, DisabledDialogIgnoresItsButtons)
{
    ZELDlgDialog* d = Make(ZELDlgWndBtnOK);
    // The dialog is shown, so the refused press comes from the sensitivity alone.
    d->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(d->SimulateUserPressOK());
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(DlgTest, ChildrenArePlacedOnTheDialogsGrid)
{
    ZELDlgDialog* d = Make(ZELDlgWndBtnOK | 0x1);
    auto* warning = new ZELDlgLabel(d, "warning", 0);
    // The arguments are row, column, width, height, then justification bits: here row 0, column 1,
    // one cell each way.
    warning->SetGridConstraints(0, 1, 1, 1, 0x1e);
    // Fetched after the constraints are set, since GetGridLayout applies pending placement before
    // returning the grid.
    QGridLayout* grid = d->GetGridLayout();
    // An item missing from the grid leaves these values untouched, so -1 makes the checks fail.
    int row = -1, column = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(warning->GetView()), &row, &column, &rs, &cs);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(warning->GetView()->parentWidget(), d->GetChildContainer());
    EXPECT_STREQ(d->GetResourceFilename(0), "ZELDlgDialog");
}

} // namespace
