// Placement of a frame's children on its QGridLayout, read back from the layout itself:
// tabulation attachments as the composites use them, grid constraints and their
// justification bits, the default placement, and refused calls.
#include "DialogTestSupport.h"
#include "ZELDlgDialog.h"
#include "ZELDlgFrame.h"
#include "ZELDlgLabel.h"
#include "ZELDlgUserActionScope.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayoutItem>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

struct Placed
{
    int row, column, rowSpan, columnSpan;
    Qt::Alignment alignment;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << "(" << p.row << ", " << p.column << ", " << p.rowSpan << ", " << p.columnSpan << ", 0x" << std::hex
              << p.alignment.toInt() << std::dec << ")";
}

// Where the frame's grid holds the child's widget; row -1 when it does not hold it.
Placed Where(const ZELDlgFrame& frame, const ZELDialog* child)
{
    QGridLayout* grid = frame.GetGridLayout();
    const int index = grid->indexOf(child->GetView());
    if (index < 0)
        return {-1, -1, 0, 0, {}};
    Placed p{};
    grid->getItemPosition(index, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    p.alignment = grid->itemAt(index)->alignment();
    return p;
}

class FrameTest : public DialogTest
{
protected:
    FrameTest() : frame(new ZELDlgFrame(root.get(), "frame", 0xc0000))
    {
        for (const char* n : {"a", "b", "c"})
            children.push_back(new ZELDlgLabel(frame, n, 0));
    }
    ZELDlgFrame* frame;
    std::vector<ZELDlgLabel*> children;
};

constexpr Qt::Alignment Fill{};

struct AttachmentCase
{
    const char* name;
    std::function<void(ZELDlgFrame*, ZELDialog*, ZELDialog*, ZELDialog*)> attach;
    Placed a, b, c;
};

// The case's name, so that the test's name stays the same from one discovery to the next
// (the default prints the bytes of the struct, pointers included).
void PrintTo(const AttachmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameAttachmentTest : public FrameTest, public ::testing::WithParamInterface<AttachmentCase>
{
};

TEST_P(FrameAttachmentTest, PlacesChildrenOnTheGrid)
{
    const AttachmentCase& t = GetParam();
    t.attach(frame, children[0], children[1], children[2]);
    EXPECT_EQ(Where(*frame, children[0]), t.a);
    EXPECT_EQ(Where(*frame, children[1]), t.b);
    EXPECT_EQ(Where(*frame, children[2]), t.c);
    // What the frame reports agrees with its grid.
    ZELDlgCell cell;
    ASSERT_TRUE(frame->GetChildCell(children[0], cell));
    EXPECT_EQ((Placed{cell.row, cell.column, cell.rowSpan, cell.columnSpan, cell.alignment}), t.a);
}

const Qt::Alignment Left = Qt::AlignLeft, Right = Qt::AlignRight, Top = Qt::AlignTop, Bottom = Qt::AlignBottom,
                    VCenter = Qt::AlignVCenter;

INSTANTIATE_TEST_SUITE_P(
    Composites, FrameAttachmentTest,
    ::testing::Values(
        // A slider and a spinner side by side on one row (c is left to the default).
        AttachmentCase{"TwoInARow",
                       [](ZELDlgFrame* f, ZELDialog* a, ZELDialog* b, ZELDialog*) {
                           f->SetHorizontalAttachment(1, 5, a, b, nullptr);
                           f->SetVerticalAttachment(1, 1, a, nullptr);
                           f->SetVerticalAttachment(2, 1, b, nullptr);
                           f->SetVerticalAttachment(3, 4, b, nullptr);
                       },
                       {1, 1, 1, 1, Left | VCenter},
                       {1, 2, 1, 1, VCenter},
                       {2, 0, 1, 1, Fill}},
        // Slider, spinner and button: the button ends on the fourth line.
        AttachmentCase{"ThreeInARow",
                       [](ZELDlgFrame* f, ZELDialog* a, ZELDialog* b, ZELDialog* c) {
                           f->SetHorizontalAttachment(1, 5, a, b, c, nullptr);
                           f->SetVerticalAttachment(1, 1, a, nullptr);
                           f->SetVerticalAttachment(2, 1, b, nullptr);
                           f->SetVerticalAttachment(3, 1, c, nullptr);
                           f->SetVerticalAttachment(4, 4, c, nullptr);
                       },
                       {1, 1, 1, 1, Left | VCenter},
                       {1, 2, 1, 1, Left | VCenter},
                       {1, 3, 1, 1, VCenter}},
        // A row without vertical attachments follows the list's order.
        AttachmentCase{"RowInListOrder",
                       [](ZELDlgFrame* f, ZELDialog* a, ZELDialog* b, ZELDialog* c) {
                           f->SetHorizontalAttachment(1, 5, c, a, b, nullptr);
                       },
                       {1, 1, 1, 1, VCenter},
                       {1, 2, 1, 1, VCenter},
                       {1, 0, 1, 1, VCenter}},
        // A viewer filling the frame with a scroll bar along its right side.
        AttachmentCase{"FillWithBarBeside",
                       [](ZELDlgFrame* f, ZELDialog* a, ZELDialog* b, ZELDialog*) {
                           f->SetHorizontalAttachment(1, 1, a, b, nullptr);
                           f->SetHorizontalAttachment(2, 4, a, b, nullptr);
                           f->SetVerticalAttachment(1, 1, a, nullptr);
                           f->SetVerticalAttachment(2, 4, a, nullptr);
                           f->SetVerticalAttachment(3, 3, b, nullptr);
                       },
                       {1, 1, 1, 1, Fill},
                       {1, 3, 1, 1, Fill},
                       {2, 0, 1, 1, Fill}},
        // One side only: near keeps the control at the top/left, far at the bottom/right;
        // near and far lines apart make it span and fill.
        AttachmentCase{"SidesAndSpans",
                       [](ZELDlgFrame* f, ZELDialog* a, ZELDialog* b, ZELDialog* c) {
                           f->SetVerticalAttachment(0, 1, a, nullptr);
                           f->SetHorizontalAttachment(3, 4, b, nullptr);
                           f->SetVerticalAttachment(2, 4, b, nullptr);
                           f->SetHorizontalAttachment(0, 1, c, nullptr);
                           f->SetHorizontalAttachment(3, 4, c, nullptr);
                           f->SetVerticalAttachment(2, 1, c, nullptr);
                       },
                       {0, 0, 1, 1, Left},
                       {2, 1, 1, 1, Bottom | Right},
                       {0, 2, 3, 1, Left}},
        // The list ends at its first null, also at a literal 0.
        AttachmentCase{"ListEndsAtNull",
                       [](ZELDlgFrame* f, ZELDialog* a, ZELDialog* b, ZELDialog* c) {
                           f->SetHorizontalAttachment(2, 1, a, 0, b, c);
                           f->SetHorizontalAttachment(4, 1, b, static_cast<ZELDialog*>(nullptr), c);
                       },
                       {2, 0, 1, 1, Top},
                       {4, 0, 1, 1, Top},
                       {5, 0, 1, 1, Fill}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, GridJustificationPlacesTheControlInItsCell)
{
    struct Row
    {
        unsigned long justification;
        Qt::Alignment expected;
    } rows[] = {
        {0x1e, Fill},                      // all four sides: fills the cell
        {0x5e, VCenter},                   // full width, constant height
        {0x5a, Left | VCenter},            // at the left, constant height
        {0x5c, Right | VCenter},           // at the right, constant height
        {0x44, Right | VCenter},           // at the right, centred vertically
        {0x0a, Left | Top},                // top left corner
        {0x00, Qt::AlignHCenter | VCenter}, // centred
        {0x3e, Qt::AlignHCenter},          // constant width, full height
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.justification);
        ASSERT_EQ(children[0]->SetGridConstraints(2, 3, 2, 1, r.justification), S_OK);
        EXPECT_EQ(Where(*frame, children[0]), (Placed{2, 3, 1, 2, r.expected}));
    }
}

TEST_F(FrameTest, GridConstraintsWinOverAttachments)
{
    frame->SetHorizontalAttachment(1, 5, children[0], children[1], nullptr);
    children[1]->SetGridConstraints(4, 0, 1, 2, 0x1e); // width 1, height 2
    EXPECT_EQ(Where(*frame, children[0]), (Placed{1, 0, 1, 1, VCenter}));
    EXPECT_EQ(Where(*frame, children[1]), (Placed{4, 0, 2, 1, Fill}));
    // Unplaced children go below everything, in creation order.
    EXPECT_EQ(Where(*frame, children[2]), (Placed{6, 0, 1, 1, Fill}));
}

TEST_F(FrameTest, UnplacedChildrenAreStackedInCreationOrder)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Where(*frame, children[i]), (Placed{i, 0, 1, 1, Fill}));
}

TEST_F(FrameTest, BadCallsChangeNothing)
{
    ZELDlgLabel stranger(root.get(), "stranger", 0);
    frame->SetHorizontalAttachment(1, 1, children[0], nullptr);
    const Placed before = Where(*frame, children[0]);

    EXPECT_EQ(frame->SetHorizontalAttachment(-1, 1, children[0], nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetHorizontalAttachment(ZELDlgMaxTabulation + 1, 1, children[0], nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetHorizontalAttachment(3, 0, children[0], nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetHorizontalAttachment(3, 2, children[0], nullptr), E_INVALIDARG); // fill alone names no side
    EXPECT_EQ(frame->SetHorizontalAttachment(3, 8, children[0], nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetVerticalAttachment(3, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetVerticalAttachment(3, 1, children[0], &stranger, nullptr), E_INVALIDARG);
    EXPECT_EQ(children[0]->SetGridConstraints(-1, 0, 1, 1, 0), E_INVALIDARG);
    EXPECT_EQ(children[0]->SetGridConstraints(0, 0, 0, 1, 0), E_INVALIDARG);
    EXPECT_EQ(frame->SetGridColumnResizable(-2), E_INVALIDARG);

    EXPECT_EQ(Where(*frame, children[0]), before);
    EXPECT_EQ(frame->GetGridLayout()->indexOf(stranger.GetView()), -1);
}

TEST_F(FrameTest, RemovedChildLeavesTheGridAndItsLists)
{
    frame->SetHorizontalAttachment(1, 5, children[0], children[1], nullptr);
    delete children[0];
    EXPECT_EQ(Where(*frame, children[1]), (Placed{1, 1, 1, 1, VCenter}));
    EXPECT_EQ(frame->GetGridLayout()->count(), 2);
    // A later layout pass does not trip over the removed child.
    frame->SetGridColumnResizable(1);
    EXPECT_EQ(frame->GetGridLayout()->columnStretch(1), 1);
    EXPECT_EQ(frame->GetGridLayout()->columnStretch(0), 0);
}

// A frame of controls taken out of a shown window goes without a repaint of each control;
// what stays in the window, and what comes after, still repaints.
TEST(FrameRemoval, WhatStaysInAShownWindowStillRepaints)
{
    auto dialog = std::make_unique<ZELDlgDialog>(nullptr, "panel", 0x1);
    auto* stays = new ZELDlgLabel(dialog.get(), "stays", 0);
    auto* frame = new ZELDlgFrame(dialog.get(), "frame", 0);
    for (const char* n : {"a", "b", "c"})
        new ZELDlgLabel(frame, n, 0);
    dialog->SetVisibility(ZELDlgShow);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->GetView()->isVisible());

    delete frame;
    auto* later = new ZELDlgLabel(dialog.get(), "later", 0);
    for (ZELDialog* d : {static_cast<ZELDialog*>(dialog.get()), static_cast<ZELDialog*>(stays),
                         static_cast<ZELDialog*>(later)})
        EXPECT_TRUE(d->GetView()->updatesEnabled()) << d->GetName().c_str();
}

// Inside a user action (a listener rebuilding the panel from a button), a frame and its
// controls leave the window at once, and their widgets, one of which may be the very
// widget whose event is being handled, are deleted only by the event loop.
TEST(FrameRemoval, InsideAUserActionTheWidgetsLeaveTheWindowAndGoLater)
{
    auto dialog = std::make_unique<ZELDlgDialog>(nullptr, "panel", 0x1);
    auto* frame = new ZELDlgFrame(dialog.get(), "frame", 0);
    std::vector<QPointer<QWidget>> views{frame->GetView()};
    for (const char* n : {"a", "b", "c"})
        views.emplace_back((new ZELDlgLabel(frame, n, 0))->GetView());
    dialog->SetVisibility(ZELDlgShow);
    QCoreApplication::processEvents();
    QWidget* window = dialog->GetView();

    {
        ZELDlgUserActionScope scope;
        delete frame;
    }
    for (const QPointer<QWidget>& v : views) {
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(window->isAncestorOf(v));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& v : views)
        EXPECT_FALSE(v);
    EXPECT_TRUE(window->updatesEnabled());
}

TEST_F(FrameTest, HiddenChildKeepsItsCell)
{
    children[1]->SetGridConstraints(0, 2, 1, 1, 0x1e);
    children[1]->SetVisibility(ZELDlgHidden);
    EXPECT_EQ(Where(*frame, children[1]).column, 2);
    EXPECT_TRUE(children[1]->GetView()->isHidden());
}

// The grid as it stands, without applying what is pending.
QGridLayout* GridNow(const ZELDlgFrame& frame)
{
    return qobject_cast<QGridLayout*>(frame.GetView()->layout());
}

int ColumnNow(const ZELDlgFrame& frame, const ZELDialog* child)
{
    QGridLayout* grid = GridNow(frame);
    const int index = grid->indexOf(child->GetView());
    if (index < 0)
        return -1;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return column;
}

TEST_F(FrameTest, PlacementWaitsForTheEndOfTheBatch)
{
    ZELDlgLayout::UpdateAll();
    ASSERT_EQ(ColumnNow(*frame, children[0]), 0);
    children[0]->SetGridConstraints(0, 2, 1, 1, 0x1e);
    frame->SetGridColumnResizable(2);
    EXPECT_GT(ZELDlgLayout::GetPendingCount(), 0u);
    EXPECT_EQ(ColumnNow(*frame, children[0]), 0);
    EXPECT_EQ(GridNow(*frame)->columnCount(), 1);

    // The next turn of the event loop places the whole batch.
    QCoreApplication::processEvents();
    EXPECT_EQ(ZELDlgLayout::GetPendingCount(), 0u);
    EXPECT_EQ(ColumnNow(*frame, children[0]), 2);
    EXPECT_EQ(GridNow(*frame)->columnStretch(2), 1);
}

TEST_F(FrameTest, APassLeavesUnchangedChildrenWhereTheyAre)
{
    for (int i = 0; i < 3; ++i)
        children[i]->SetGridConstraints(i, 0, 1, 1, 0x1e);
    QGridLayout* grid = frame->GetGridLayout();
    std::vector<QLayoutItem*> items;
    for (ZELDlgLabel* c : children)
        items.push_back(grid->itemAt(grid->indexOf(c->GetView())));

    auto* added = new ZELDlgLabel(frame, "d", 0);
    added->SetGridConstraints(3, 0, 1, 1, 0x1e);
    children[2]->SetGridConstraints(2, 1, 1, 1, 0x1e);
    grid = frame->GetGridLayout();
    EXPECT_EQ(grid->itemAt(grid->indexOf(children[0]->GetView())), items[0]);
    EXPECT_EQ(grid->itemAt(grid->indexOf(children[1]->GetView())), items[1]);
    EXPECT_EQ(Where(*frame, children[2]), (Placed{2, 1, 1, 1, Fill}));
    EXPECT_EQ(Where(*frame, added), (Placed{3, 0, 1, 1, Fill}));
}

TEST_F(FrameTest, ShowingPlacesWhatIsPending)
{
    children[0]->SetGridConstraints(0, 1, 1, 1, 0x1e);
    // Shown through Qt, as a page of an application is: the frame is polished first.
    root->GetView()->show();
    EXPECT_EQ(ColumnNow(*frame, children[0]), 1);
    root->GetView()->hide();

    ZELDlgDialog dialog(nullptr, "dialog", 0x1);
    auto* label = new ZELDlgLabel(&dialog, "label", 0);
    label->SetGridConstraints(0, 3, 1, 1, 0x1e);
    QGridLayout* grid = qobject_cast<QGridLayout*>(dialog.GetChildContainer()->layout());
    EXPECT_EQ(grid->indexOf(label->GetView()), -1);
    dialog.SetVisibility(ZELDlgShow);
    EXPECT_GE(grid->indexOf(label->GetView()), 0);
}

TEST(FrameStyle, TitleShowsOnlyInTitledFrames)
{
    ZELDlgFrame titled(nullptr, "titled", 0);
    titled.SetTitle("Colours");
    EXPECT_EQ(titled.GetView()->property("title").toString(), "Colours");
    ZELDlgFrame plain(nullptr, "plain", 0xc0000);
    plain.SetTitle("Hidden");
    EXPECT_FALSE(plain.GetView()->property("title").isValid());
    EXPECT_STREQ(plain.GetResourceFilename(0), "ZELDlgFrame");
    EXPECT_STREQ(plain.GetResourceFilename(1), "ZELDialog");
    EXPECT_EQ(plain.GetResourceFilename(2), nullptr);
}

// A composite that draws nothing around its one part: the part's widget stands in its place.
class OnePart : public ZELDlgFrame
{
public:
    OnePart(ZELDialog* parent, const char* name) : ZELDlgFrame(parent, name, 0xc0000, PartInPlace{})
    {
        part = new ZELDlgLabel(this, "part", 0);
        part->GetView()->setFixedSize(30, 10);
        ShowPartInPlace(part);
    }
    ZELDlgLabel* part;
};

// A dialog object that writes its name in `gone` when its destruction begins (before its
// children go).
template <class Base>
class Logged : public Base
{
public:
    template <class... Args>
    Logged(std::vector<std::string>* gone, ZELDialog* parent, const char* name, Args... args)
        : Base(parent, name, args...), _gone(gone)
    {
    }
    ~Logged() override { _gone->push_back(this->GetName().c_str()); }

private:
    std::vector<std::string>* _gone;
};

// A frame of many kinds of children taken out of a shown window, by a program and inside
// a user action, then the window itself: the children go last made first, nested ones
// before their frame, and every widget goes (by a program at once, nothing left to the
// event loop); what stays in the window still works.
TEST(FrameRemoval, ChildrenGoLastMadeFirstAndTakeEveryWidgetWithThem)
{
    for (const bool byTheUser : {false, true}) {
        SCOPED_TRACE(byTheUser ? "inside a user action" : "by a program");
        std::vector<std::string> gone;
        auto dialog = std::make_unique<ZELDlgDialog>(nullptr, "panel", 0x1);
        auto* stays = new ZELDlgLabel(dialog.get(), "stays", 0);
        auto* frame = new Logged<ZELDlgFrame>(&gone, dialog.get(), "frame", ZELUInt64(0));
        new Logged<ZELDlgLabel>(&gone, frame, "a", ZELUInt64(0));
        auto* composite = new OnePart(frame, "composite");
        new Logged<ZELDlgLabel>(&gone, frame, "b", ZELUInt64(0));
        // Enough children that their widgets wait for their frame's end.
        auto* nested = new Logged<ZELDlgFrame>(&gone, frame, "nested", ZELUInt64(0xc0000));
        std::vector<std::string> expected{"frame", "nested"};
        for (int i = 0; i < 40; ++i) {
            const std::string name = "n" + std::to_string(i);
            new Logged<ZELDlgLabel>(&gone, nested, name.c_str(), ZELUInt64(0));
            expected.insert(expected.begin() + 2, name);
        }
        expected.insert(expected.end(), {"b", "a"});
        dialog->SetVisibility(ZELDlgShow);
        QCoreApplication::processEvents();
        QWidget* window = dialog->GetView();
        ASSERT_TRUE(composite->ShowsPartInPlace());
        QList<QPointer<QWidget>> views;
        for (QWidget* w : frame->GetView()->findChildren<QWidget*>())
            views.append(w);
        views.append(frame->GetView());
        ASSERT_GE(views.size(), 45);

        if (byTheUser) {
            ZELDlgUserActionScope scope;
            delete frame;
        } else {
            delete frame;
        }
        EXPECT_EQ(gone, expected);
        for (const QPointer<QWidget>& v : views) {
            if (byTheUser) {
                ASSERT_TRUE(v);
                EXPECT_FALSE(v->isVisible());
                EXPECT_FALSE(window->isAncestorOf(v));
            } else {
                EXPECT_FALSE(v);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& v : views)
            EXPECT_FALSE(v);
        EXPECT_TRUE(window->updatesEnabled());
        EXPECT_TRUE(stays->GetView()->isVisible());
        auto* later = new ZELDlgLabel(dialog.get(), "later", 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(later->GetView()->isVisible());

        // The window goes the same way, with many controls in it.
        views.clear();
        for (int i = 0; i < 40; ++i)
            views.append(QPointer<QWidget>((new ZELDlgLabel(dialog.get(), ("w" + std::to_string(i)).c_str(), 0))->GetView()));
        views.append(window);
        QCoreApplication::processEvents();
        if (byTheUser) {
            ZELDlgUserActionScope scope;
            dialog.reset();
        } else {
            dialog.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& v : views)
            EXPECT_FALSE(v);
    }
}

class PartInPlaceTest : public DialogTest
{
protected:
    PartInPlaceTest() : frame(new ZELDlgFrame(root.get(), "frame", 0xc0000)), holder(new OnePart(frame, "holder"))
    {
        holder->SetGridConstraints(0, 0, 1, 1, 0x1e);
    }
    ZELDlgFrame* frame;
    OnePart* holder;
};

TEST_F(PartInPlaceTest, ThePartsWidgetTakesTheCompositesCell)
{
    QWidget* view = holder->part->GetView();
    EXPECT_EQ(holder->GetView(), view);
    EXPECT_TRUE(holder->ShowsPartInPlace());
    EXPECT_EQ(view->parentWidget(), frame->GetView());
    EXPECT_EQ(frame->GetView()->findChildren<QWidget*>().size(), 1) << "no widget of the composite's own";
    EXPECT_EQ(holder->GetGridLayout(), nullptr);
    EXPECT_EQ(Where(*frame, holder), (Placed{0, 0, 1, 1, Qt::AlignCenter}));
}

// Where the part lands, in a cell wider and taller than it, beside a growing neighbour:
// the same with the part in place as inside an invisible frame of the composite's own.
TEST_F(PartInPlaceTest, ThePartSitsWhereItSatInsideAFrameOfItsOwn)
{
    auto* other = new ZELDlgFrame(root.get(), "other", 0xc0000);
    auto* wrapped = new ZELDlgFrame(other, "wrapped", 0xc0000);
    auto* inner = new ZELDlgLabel(wrapped, "inner", 0);
    inner->GetView()->setFixedSize(30, 10);
    for (ZELDlgFrame* f : {frame, other}) {
        auto* neighbour = new ZELDlgLabel(f, "neighbour", 0);
        neighbour->SetGridConstraints(0, 1, 2, 2, 0x1e);
        f->SetGridConstraints(f == frame ? 0 : 1, 0, 1, 1, 0x1e);
        f->GetView()->setFixedSize(200, 60);
    }
    for (unsigned long justification : {0x1eUL, 0x02UL, 0x14UL, 0x00UL, 0x7eUL}) {
        holder->SetGridConstraints(0, 0, 1, 1, justification);
        wrapped->SetGridConstraints(0, 0, 1, 1, justification);
        root->GetView()->show();
        QCoreApplication::processEvents();
        const QRect inPlace = holder->part->GetView()->geometry();
        const QRect inFrame(inner->GetView()->mapTo(other->GetView(), QPoint(0, 0)), inner->GetView()->size());
        EXPECT_EQ(inPlace, inFrame) << "justification 0x" << std::hex << justification;
    }
}

TEST_F(PartInPlaceTest, TheWidgetAnswersToBothTheCompositeAndThePart)
{
    root->GetView()->show();
    QWidget* view = holder->GetView();
    holder->SetSensitivity(ZELDlgDisable);
    holder->part->SetSensitivity(ZELDlgEnable);
    EXPECT_FALSE(view->isEnabled());
    holder->SetSensitivity(ZELDlgEnable);
    EXPECT_TRUE(view->isEnabled());
    holder->part->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(view->isEnabled());
    holder->part->SetSensitivity(ZELDlgEnable);

    holder->SetVisibility(ZELDlgHide);
    holder->part->SetVisibility(ZELDlgShow);
    EXPECT_FALSE(view->isVisible());
    holder->SetVisibility(ZELDlgShow);
    EXPECT_TRUE(view->isVisible());
    holder->part->SetVisibility(ZELDlgHide);
    EXPECT_FALSE(view->isVisible());

    // The part's tip first; the composite's where the part has none.
    holder->SetShortHelp("composite");
    EXPECT_EQ(view->toolTip(), "composite");
    holder->part->SetShortHelp("part");
    EXPECT_EQ(view->toolTip(), "part");
    holder->SetShortHelp("composite again");
    EXPECT_EQ(view->toolTip(), "part");
}

// The widget follows both objects whatever the order of the calls on either, the cell's
// changes among them.
TEST_F(PartInPlaceTest, TheWidgetFollowsBothInEveryOrder)
{
    root->GetView()->show();
    ZELDialog* const objects[] = {holder, holder->part};
    unsigned seed = 7;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        ZELDialog* d = objects[(seed >> 16) & 1];
        switch ((seed >> 17) % 4) {
        case 0: d->SetVisibility((seed >> 20) & 1 ? ZELDlgShow : ZELDlgHide); break;
        case 1: d->SetSensitivity((seed >> 20) & 1 ? ZELDlgEnable : ZELDlgDisable); break;
        case 2: d->SetGridConstraints(static_cast<int>((seed >> 20) % 3), 0, 1, 1, 0x1e); break;
        case 3: QCoreApplication::processEvents(); break;
        }
        QWidget* view = holder->GetView();
        ASSERT_EQ(view->isVisible(), holder->IsShown() && holder->part->IsShown()) << "step " << i;
        ASSERT_EQ(view->isEnabled(), holder->GetSensitivity() == ZELDlgEnable &&
                                         holder->part->GetSensitivity() == ZELDlgEnable)
            << "step " << i;
        ASSERT_EQ(holder->part->AcceptsUserInput(), view->isVisible() && view->isEnabled()) << "step " << i;
        ASSERT_EQ(Where(*frame, holder).row, holder->GetGridConstraints().row) << "step " << i;
    }
}

// The composite draws nothing, its title neither: a titled part keeps its own.
TEST_F(PartInPlaceTest, TheCompositesTitleDoesNotReplaceThePartsOwn)
{
    class TitledPart : public ZELDlgFrame
    {
    public:
        TitledPart(ZELDialog* parent) : ZELDlgFrame(parent, "titled", 0xc0000, PartInPlace{})
        {
            part = new ZELDlgFrame(this, "box", 0);
            part->SetTitle("Part");
            ShowPartInPlace(part);
        }
        ZELDlgFrame* part;
    };
    auto* titled = new TitledPart(frame);
    auto* box = qobject_cast<QGroupBox*>(titled->GetView());
    ASSERT_NE(box, nullptr);
    titled->SetTitle("Composite");
    EXPECT_EQ(box->title(), "Part");
    titled->part->SetTitle("Part again");
    EXPECT_EQ(box->title(), "Part again");
}

TEST_F(PartInPlaceTest, TheWidgetGoesWithThePart)
{
    root->GetView()->show();
    delete holder->part;
    EXPECT_EQ(holder->GetView(), nullptr);
    EXPECT_FALSE(holder->ShowsPartInPlace());
    EXPECT_EQ(frame->GetView()->findChildren<QWidget*>().size(), 0);
    EXPECT_EQ(holder->SetSensitivity(ZELDlgDisable), S_OK);
    EXPECT_EQ(holder->SetVisibility(ZELDlgHide), S_OK);
    delete holder;
    EXPECT_EQ(frame->GetGridLayout()->count(), 0);

    auto* second = new OnePart(frame, "second");
    second->SetGridConstraints(0, 0, 1, 1, 0x1e);
    EXPECT_EQ(frame->GetGridLayout()->count(), 1);
    delete second;
    EXPECT_EQ(frame->GetGridLayout()->count(), 0);
}

// A composite whose one part is itself a composite showing its part in place: the
// innermost widget stands for both.
class PartOfPart : public ZELDlgFrame
{
public:
    PartOfPart(ZELDialog* parent, const char* name) : ZELDlgFrame(parent, name, 0xc0000, PartInPlace{})
    {
        inner = new OnePart(this, "inner");
        ShowPartInPlace(inner);
    }
    OnePart* inner;
};

TEST_F(PartInPlaceTest, AChainOfCompositesLetsGoOfTheWidgetWhicheverGoesFirst)
{
    root->GetView()->show();
    enum class First { InnermostPart, MiddleComposite, OuterComposite };
    for (First first : {First::InnermostPart, First::MiddleComposite, First::OuterComposite}) {
        SCOPED_TRACE(static_cast<int>(first));
        auto* outer = new PartOfPart(frame, "outer");
        outer->SetGridConstraints(0, 1, 1, 1, 0x1e);
        const QPointer<QWidget> view = outer->inner->part->GetView();
        ASSERT_EQ(outer->GetView(), view.data());
        switch (first) {
        case First::InnermostPart: delete outer->inner->part; break;
        case First::MiddleComposite: delete outer->inner; break;
        case First::OuterComposite: break;
        }
        if (first != First::OuterComposite) {
            EXPECT_TRUE(view.isNull());
            EXPECT_EQ(outer->GetView(), nullptr);
            EXPECT_FALSE(outer->ShowsPartInPlace());
            // Nothing of the widget that went is touched.
            EXPECT_EQ(outer->SetVisibility(ZELDlgHide), S_OK);
            EXPECT_EQ(outer->SetSensitivity(ZELDlgDisable), S_OK);
            outer->SetShortHelp("gone");
            EXPECT_EQ(outer->GetTextWidth("text"), 0);
        }
        delete outer;
        EXPECT_TRUE(view.isNull());
        EXPECT_EQ(Where(*frame, holder), (Placed{0, 0, 1, 1, Qt::AlignCenter}));
    }
}

TEST(PartInPlace, WithoutAParentTheCompositeKeepsAWidgetOfItsOwn)
{
    OnePart alone(nullptr, "alone");
    EXPECT_FALSE(alone.ShowsPartInPlace());
    ASSERT_NE(alone.GetView(), nullptr);
    EXPECT_EQ(alone.part->GetView()->parentWidget(), alone.GetView());
    EXPECT_NE(alone.GetGridLayout(), nullptr);
}

} // namespace
