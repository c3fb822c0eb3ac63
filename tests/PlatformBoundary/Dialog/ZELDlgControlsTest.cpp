// The standard controls' notifications on user actions and on setters with and without
// notification: push, check and radio buttons, label, text field, scroll bar; and one
// click through the window system to show that a real click takes the same path.
#include "DialogTestSupport.h"
#include "ZELDlgCheckButton.h"
#include "ZELDlgEditor.h"
#include "ZELDlgLabel.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgRadioButton.h"
#include "ZELDlgScrollBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

const std::string Activate = "ZELDlgPushBActivateNotification";
const std::string Repetitive = "ZELDlgPushBRepetitiveNotification";
const std::string ChkModify = "ZELDlgChkBModifyNotification";
const std::string RadModify = "ZELDlgRadBModifyNotification";
const std::string EditModify = "ZELDlgEditModifyNotification";
const std::string ScrModify = "ZELDlgScrollBarModifyNotification";
const std::string ScrDrag = "ZELDlgScrollBarDragNotification";

using ControlsTest = DialogTest;

TEST_F(ControlsTest, PushButtonActivatesOncePerClick)
{
    auto* b = new ZELDlgPushButton(root.get(), "b", 0);
    ASSERT_TRUE(b->SimulateUserPress());
    ASSERT_TRUE(b->SimulateUserPress());
    EXPECT_EQ(recorder.names, (Names{Activate, Activate}));
    EXPECT_EQ(recorder.senders[0], b);
    EXPECT_EQ(recorder.notifications[0], b->GetPushBActivateNotification());
    // Holding a button that does not repeat is one activation.
    recorder.Clear();
    ASSERT_TRUE(b->SimulateUserHold(3));
    EXPECT_EQ(recorder.names, Names{Activate});
}

TEST_F(ControlsTest, RepeatingPushButtonRepeatsWhileHeld)
{
    auto* b = new ZELDlgPushButton(root.get(), "b", ZELDlgPshRepeat);
    ASSERT_TRUE(b->SimulateUserHold(2));
    EXPECT_EQ(recorder.names, (Names{Repetitive, Repetitive, Activate}));
}

TEST_F(ControlsTest, RealClickThroughTheWindowSystemActivates)
{
    auto* b = new ZELDlgPushButton(root.get(), "b", 0);
    b->SetTitle("Press");
    root->GetView()->show();
    QTest::mouseClick(b->GetButton(), Qt::LeftButton);
    root->GetView()->hide();
    EXPECT_EQ(recorder.names, Names{Activate});
}

TEST_F(ControlsTest, CheckButtonTogglesAndNotifies)
{
    auto* c = new ZELDlgCheckButton(root.get(), "c", 0);
    EXPECT_EQ(c->GetState(), ZELDlgChkUnchecked);
    ASSERT_TRUE(c->SimulateUserPress());
    EXPECT_EQ(c->GetState(), ZELDlgChkChecked);
    EXPECT_TRUE(c->GetCheckBox()->isChecked());
    ASSERT_TRUE(c->SimulateUserPress());
    EXPECT_EQ(c->GetState(), ZELDlgChkUnchecked);
    EXPECT_EQ(recorder.names, (Names{ChkModify, ChkModify}));
}

TEST_F(ControlsTest, CheckAndRadioSetStateNotifyOnlyOnChangeWithTheFlag)
{
    struct Step
    {
        unsigned long state;
        int notify;
        HRESULT rc;
        unsigned long after;
        int sent;
    } steps[] = {
        {0x40000, 1, S_OK, 0x40000, 1},     // checks and notifies
        {0x40000, 1, S_FALSE, 0x40000, 0},  // again: nothing
        {0x80000, 0, S_OK, 0x80000, 0},     // unchecks silently
        {5, 1, E_INVALIDARG, 0x80000, 0},   // not a state
        {0x40000, 0, S_OK, 0x40000, 0},
    };
    auto* check = new ZELDlgCheckButton(root.get(), "check", 0);
    auto* radio = new ZELDlgRadioButton(root.get(), "radio", 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        recorder.Clear();
        EXPECT_EQ(check->SetState(s.state, s.notify), s.rc);
        EXPECT_EQ(check->GetState(), s.after);
        EXPECT_EQ(check->GetCheckBox()->isChecked(), s.after == ZELDlgChkChecked);
        EXPECT_EQ(radio->SetState(s.state, s.notify), s.rc);
        EXPECT_EQ(radio->GetState(), s.after);
        EXPECT_EQ(recorder.Count(ChkModify), s.sent);
        EXPECT_EQ(recorder.Count(RadModify), s.sent);
    }
}

TEST_F(ControlsTest, RadioGroupReportsOnlyTheChosenButton)
{
    auto* group = new ZELDlgFrame(root.get(), "group", 0x80001);
    auto* first = new ZELDlgRadioButton(group, "Color1", 0);
    auto* second = new ZELDlgRadioButton(group, "Color2", 0);
    auto* elsewhere = new ZELDlgRadioButton(root.get(), "elsewhere", 0);
    elsewhere->SetState(ZELDlgChkChecked, 0);
    first->SetState(ZELDlgChkChecked, 0);
    recorder.Clear();

    ASSERT_TRUE(second->SimulateUserPress());
    EXPECT_EQ(second->GetState(), ZELDlgChkChecked);
    EXPECT_EQ(first->GetState(), ZELDlgChkUnchecked);
    EXPECT_FALSE(first->GetRadioButton()->isChecked());
    EXPECT_EQ(elsewhere->GetState(), ZELDlgChkChecked); // another group
    EXPECT_EQ(recorder.names, Names{RadModify});
    EXPECT_EQ(recorder.senders[0], second);

    // A click on the checked button changes nothing.
    recorder.Clear();
    EXPECT_FALSE(second->SimulateUserPress());
    EXPECT_TRUE(second->GetRadioButton()->isChecked());
    EXPECT_TRUE(recorder.names.empty());

    // Checking by program unchecks the others silently.
    first->SetState(ZELDlgChkChecked, 0);
    EXPECT_EQ(second->GetState(), ZELDlgChkUnchecked);
    EXPECT_TRUE(recorder.names.empty());
}

// A screen reader reads a radio button as one (Qt would say check box, the group being
// ours), checked or not, and its Toggle action is a click: the same report, the siblings
// unchecked.
TEST_F(ControlsTest, AssistiveTechnologyReadsAndClicksARadioButton)
{
    auto* group = new ZELDlgFrame(root.get(), "group", 0x80001);
    auto* first = new ZELDlgRadioButton(group, "metric", 0);
    auto* second = new ZELDlgRadioButton(group, "imperial", 0);
    first->SetTitle("Metric");
    second->SetTitle("Imperial");
    first->SetState(ZELDlgChkChecked, 0);
    recorder.Clear();

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(second->GetView());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    EXPECT_EQ(a->text(QAccessible::Name), "Imperial");
    EXPECT_TRUE(a->state().checkable);
    EXPECT_FALSE(a->state().checked);
    ASSERT_NE(a->actionInterface(), nullptr);
    const QString toggle = QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(toggle));
    a->actionInterface()->doAction(toggle);
    EXPECT_TRUE(a->state().checked);
    EXPECT_EQ(first->GetState(), ZELDlgChkUnchecked);
    EXPECT_EQ(recorder.names, Names{RadModify});

    second->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(toggle));
}

TEST_F(ControlsTest, LabelShowsItsTitleAsPlainText)
{
    auto* l = new ZELDlgLabel(root.get(), "l", 0x100000);
    l->SetTitle("<b>Warning</b>");
    EXPECT_EQ(l->GetLabel()->text(), "<b>Warning</b>");
    EXPECT_EQ(l->GetLabel()->textFormat(), Qt::PlainText);
}

TEST_F(ControlsTest, EditorCommitsOnEnterAndOnLeavingAfterAChange)
{
    auto* e = new ZELDlgEditor(root.get(), "e", 0);
    ASSERT_TRUE(e->SimulateUserType("wood", ZELDlgEditor::Commit::None));
    EXPECT_EQ(e->GetText(), "wood"); // the text follows the typing
    EXPECT_TRUE(recorder.names.empty());
    e->GetLineEdit()->clearFocus();
    ASSERT_TRUE(e->SimulateUserType("oak", ZELDlgEditor::Commit::FocusOut));
    EXPECT_EQ(e->GetText(), "oak");
    EXPECT_EQ(recorder.names, Names{EditModify});

    ASSERT_TRUE(e->SimulateUserType("oak", ZELDlgEditor::Commit::Enter));
    EXPECT_EQ(recorder.names, (Names{EditModify, EditModify}));
}

// Typing goes one key per character; characters beyond U+FFFF (two UTF-16 units) arrive
// whole, as a keyboard or an input method delivers them.
TEST_F(ControlsTest, TypingDeliversEveryCharacterWhole)
{
    const char* rows[] = {
        "plain", "r\u00e9sum\u00e9 \u20ac", "\U0001F600", "a\U0001F600b\U0001D11Ec", "\U0001F1EB\U0001F1F7 \u00b5m",
    };
    for (const char* text : rows) {
        auto* e = new ZELDlgEditor(root.get(), "e", 0);
        ASSERT_TRUE(e->SimulateUserType(text, ZELDlgEditor::Commit::Enter));
        EXPECT_EQ(e->GetText(), text);
        EXPECT_EQ(e->GetLineEdit()->text(), QString::fromUtf8(text));
        delete e;
    }
}

TEST_F(ControlsTest, EditorSetTextNotifiesWithTheFlagOnly)
{
    auto* e = new ZELDlgEditor(root.get(), "e", 0);
    EXPECT_EQ(e->SetText("a", 0), S_OK);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(e->SetText("b", 1), S_OK);
    EXPECT_EQ(e->SetText("b", 1), S_FALSE);
    EXPECT_EQ(recorder.names, Names{EditModify});
    EXPECT_EQ(e->GetLineEdit()->text(), "b");
}

TEST_F(ControlsTest, ReadOnlyEditorRefusesTheUser)
{
    auto* e = new ZELDlgEditor(root.get(), "e", ZELDlgEdtReadOnly);
    e->SetText("image.png", 0);
    EXPECT_FALSE(e->SimulateUserType("other"));
    EXPECT_EQ(e->GetText(), "image.png");
    EXPECT_EQ(e->GetLineEdit()->text(), "image.png");
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(ControlsTest, ScrollBarDragSendsDragsThenOneModify)
{
    auto* s = new ZELDlgScrollBar(root.get(), "s", ZELDlgScrVertical);
    s->SetScrollRange(0, 100);
    s->SetScrollBoxSize(20);
    EXPECT_EQ(s->GetScrollBar()->orientation(), Qt::Vertical);
    EXPECT_EQ(s->GetScrollBar()->maximum(), 80);
    EXPECT_EQ(s->GetScrollBar()->pageStep(), 20);

    ASSERT_TRUE(s->SimulateUserDrag({10, 30}));
    EXPECT_EQ(s->GetScrollPos(), 30);
    EXPECT_EQ(recorder.names, (Names{ScrDrag, ScrDrag, ScrModify}));

    recorder.Clear();
    ASSERT_TRUE(s->SimulateUserAction(QAbstractSlider::SliderPageStepAdd));
    EXPECT_EQ(s->GetScrollPos(), 50);
    EXPECT_EQ(recorder.names, Names{ScrModify});
}

TEST_F(ControlsTest, ScrollBarKeepsTheProgramsPositionAndShowsItClamped)
{
    auto* s = new ZELDlgScrollBar(root.get(), "s", 0);
    s->SetScrollRange(0, 100);
    s->SetScrollBoxSize(40);
    EXPECT_EQ(s->SetScrollPos(90, 0), S_OK);
    EXPECT_EQ(s->GetScrollPos(), 90);
    EXPECT_EQ(s->GetScrollBar()->value(), 60);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(s->SetScrollPos(10, 1), S_OK);
    EXPECT_EQ(s->SetScrollPos(10, 1), S_FALSE);
    EXPECT_EQ(recorder.names, Names{ScrModify});
    EXPECT_EQ(s->SetScrollRange(5, 4), E_INVALIDARG);
    EXPECT_EQ(s->SetScrollBoxSize(-1), E_INVALIDARG);

    s->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(s->SimulateUserAction(QAbstractSlider::SliderSingleStepAdd));
}

} // namespace
