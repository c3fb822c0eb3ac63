// The gallery's window, offscreen, as rba-gallery makes it: every page is shown and its
// demo run, and then the window still fits a 1280 x 800 screen with every tab visible,
// the page needs no sideways scrolling, no text field is left with text selected, no
// label of a fixed size cuts off the text that the demo put in it, the controls of every
// page's groups start at the same place, and no drawn control is named after its group,
// or read under an object name, for assistive technology; and on every page each control
// is read by a name a user can act on, with its value and range. With the store that
// rba-pdm makes for the tests (ZELPLMStore) the document pages show real documents.
#include "GalleryEventLog.h"
#include "GalleryPage.h"
#include "GalleryStyle.h"
#include "GalleryWindow.h"

#include "ZEL2DViewerAccessible.h"
#include "ZELApplicationFrame.h"
#include "ZELInteractiveApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int ScreenWidth = 1280, ScreenHeight = 800;

// Where the control column of each caption-and-control group of the page starts, in
// the page's coordinates.
std::set<int> ControlColumns(QWidget* page)
{
    std::set<int> columns;
    for (QGroupBox* group : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        auto* grid = qobject_cast<QGridLayout*>(group->layout());
        if (!grid || grid->columnCount() < 2 || group->isFlat())
            continue;
        // The first row's control (every control stands at the left of its cell).
        if (QLayoutItem* control = grid->itemAtPosition(0, 1))
            columns.insert(group->mapTo(page, control->geometry().topLeft()).x());
    }
    return columns;
}

// The gallery's window shown as a user starts it, on the test document store when the
// build made one, so that the document pages show real documents.
class GalleryOnScreen : public ::testing::Test
{
protected:
    GalleryOnScreen()
    {
        window.show();
        QApplication::processEvents();
    }

private:
    struct Setup
    {
        Setup()
        {
#ifdef ZEL_GALLERY_STORE
            qputenv("ZELPLMStore", ZEL_GALLERY_STORE);
#endif
            GalleryStyle::Install();
        }
    } _setup;
    ZELInteractiveApplication _application{"test_rba_gallery"};
    ZELApplicationFrame _frame{"test_rba_gallery"};

protected:
    GalleryEventLog log;
    GalleryWindow window{log};
};

TEST_F(GalleryOnScreen, EveryPageFitsTheScreenAndItsDemoLeavesNoSelectedText)
{

    EXPECT_LE(window.width(), ScreenWidth);
    EXPECT_LE(window.height(), ScreenHeight);
    EXPECT_LE(window.minimumSizeHint().width(), ScreenWidth);
    auto* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width()) << "some tabs are out of sight";

    std::set<int> columns;
    std::string where; // page: columns, for the message
    ASSERT_GT(window.GetPageCount(), 0);
    for (int i = 0; i < window.GetPageCount(); ++i) {
        const std::string title = window.GetPage(i).Title();
        window.ShowPage(i);
        QApplication::processEvents();
        window.GetPage(i).Demo();
        QApplication::processEvents();

        auto* scroll = qobject_cast<QScrollArea*>(tabs->currentWidget());
        ASSERT_NE(scroll, nullptr) << title;
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << title << " scrolls sideways";
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            EXPECT_FALSE(edit->hasSelectedText())
                << title << ": \"" << edit->selectedText().toStdString() << "\" left selected";
        // A label that keeps its room (its height fixed before the demo fills it) must
        // hold the whole text: a user cannot scroll it to read the rest.
        for (QLabel* label : scroll->widget()->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->wordWrap() || label->minimumHeight() != label->maximumHeight())
                continue;
            const QRect room = label->contentsRect();
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << title << ": a label " << room.width() << " x " << room.height() << " cuts off \""
                << label->text().left(80).toStdString() << "...\"";
        }
        // A screen reader names each drawn control as its caption, not as its group.
        std::set<QString> groups;
        for (QGroupBox* group : scroll->widget()->findChildren<QGroupBox*>())
            groups.insert(group->title());
        for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
            auto* a = dynamic_cast<ZEL2DViewerAccessible*>(QAccessible::queryAccessibleInterface(w));
            if (!a)
                continue;
            const QString name = a->text(QAccessible::Name);
            EXPECT_EQ(groups.count(name), 0u) << title << ": a drawn control named \"" << name.toStdString() << "\"";
            // Nor under the object name of its control or of a composite around it.
            for (QWidget* up = w; up; up = up->parentWidget())
                EXPECT_NE(name, up->objectName())
                    << title << ": a drawn control read by its object name \"" << name.toStdString() << "\"";
        }
        const std::set<int> page = ControlColumns(scroll->widget());
        EXPECT_FALSE(page.empty()) << title;
        columns.insert(page.begin(), page.end());
        where += "\n  " + title + ":";
        for (int x : page)
            where += " " + std::to_string(x);
    }
    EXPECT_EQ(columns.size(), 1u) << "the control column moves from group to group" << where;
}


// A letter or a digit: "..." names nothing.
bool Says(const QString& name)
{
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

bool IsControl(QAccessibleInterface* a)
{
    switch (a->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::ScrollBar:
    case QAccessible::ComboBox:
        return true;
    case QAccessible::EditableText:
        return a->state().focusable;
    default:
        return false;
    }
}

// Walks the shown objects under `a`, checking every control: `problems` gets a line for each
// fault found.
void Audit(QAccessibleInterface* a, const std::string& page, std::vector<std::string>& problems)
{
    static const std::regex objectName("[a-z][a-z0-9]*[A-Z][A-Za-z0-9]*");
    std::map<std::pair<int, QString>, int> beside; // role and name among the children
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* c = a->child(i);
        if (!c || c->state().invisible)
            continue;
        Audit(c, page, problems);
        if (!IsControl(c))
            continue;
        const QString name = c->text(QAccessible::Name);
        const std::string where = page + ": role " + std::to_string(c->role()) + " \"" + name.toStdString() + "\"";
        if (!Says(name))
            problems.push_back(where + " names nothing a user can act on");
        else if (std::regex_match(name.toStdString(), objectName))
            problems.push_back(where + " is read under an object name");
        if (++beside[{c->role(), name}] == 2)
            problems.push_back(where + " is not told apart from the control beside it");
        const QAccessible::Role role = c->role();
        if (role == QAccessible::Slider || role == QAccessible::Dial || role == QAccessible::SpinBox ||
            role == QAccessible::ScrollBar) {
            QAccessibleValueInterface* v = c->valueInterface();
            if (!v || !(v->maximumValue().toDouble() > v->minimumValue().toDouble()))
                problems.push_back(where + " has no value and range");
        }
    }
}

TEST_F(GalleryOnScreen, EveryControlOfEveryPageIsReadByANameWithItsValue)
{
    auto* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> problems;
    for (int i = 0; i < window.GetPageCount(); ++i) {
        window.ShowPage(i);
        QApplication::processEvents();
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(tabs->currentWidget());
        ASSERT_NE(page, nullptr);
        Audit(page, window.GetPage(i).Title(), problems);
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " controls are read wrong:" << all;
}

} // namespace
