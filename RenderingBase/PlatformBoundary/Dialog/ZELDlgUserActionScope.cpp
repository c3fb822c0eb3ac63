#include "ZELDlgUserActionScope.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
// The widget of an owner that holds a ChildrenFirst, and the widgets inside it that were
// left to go with it. The owner's widget is a weak reference: a composite that shows a
// part's widget in its place loses that widget with the part, before its own children
// are all gone. The widgets left are only compared with live ones, never followed.
struct Keeper
{
    QPointer<QWidget> view;
    std::vector<QWidget*> left;
};

// Children of a widget that the toolkit searches for one of them without a cost worth
// avoiding.
constexpr qsizetype ShortChildList = 32;

// Innermost last.
std::vector<Keeper>& Keepers()
{
    static std::vector<Keeper> keepers;
    return keepers;
}

// The keeper that `view` goes with: that of its nearest ancestor held by an owner that is
// destroying its children, or null. A window (a dialog parented to its owner's window)
// closes when its own owner says so.
Keeper* KeeperOf(const QWidget* view)
{
    std::vector<Keeper>& keepers = Keepers();
    if (keepers.empty() || view->isWindow())
        return nullptr;
    for (const QWidget* p = view->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        for (auto k = keepers.rbegin(); k != keepers.rend(); ++k)
            if (k->view == p)
                return &*k;
    return nullptr;
}

// A shown widget that goes with its child widgets (a window, a frame, a panel of rows) is
// not repainted on the way: each of them would add its area to the window's dirty region,
// a region of ever more rectangles for many controls. Its own area is marked once, when
// it goes.
void StopRepaints(QWidget* view)
{
    if (view->isVisible() && !view->children().isEmpty())
        view->setUpdatesEnabled(false);
}
} // namespace

int& ZELDlgUserActionScope::Depth()
{
    static int depth = 0;
    return depth;
}

void ZELDlgUserActionScope::DeleteView(QWidget* view)
{
    if (!view)
        return;
    if (Keeper* keeper = KeeperOf(view)) {
        // Inside a user action every widget inside the keeper goes with it. Otherwise only
        // one among many siblings waits for the owner's end: the search for it in a short
        // list costs less than the wait.
        if (IsActive())
            return;
        if (view->parentWidget()->children().size() > ShortChildList) {
            keeper->left.push_back(view);
            return;
        }
    }
    if (!IsActive()) {
        StopRepaints(view);
        delete view;
        return;
    }
    view->hide();
    // Taken out of a window on its own, a widget walks the window's whole focus chain: for
    // a window of many controls, a walk per control. The widgets left in it go with it.
    view->setParent(nullptr);
    view->deleteLater();
}

ZELDlgUserActionScope::ChildrenFirst::ChildrenFirst(QWidget* view)
{
    if (!view)
        return;
    StopRepaints(view);
    Keepers().push_back(Keeper{view, {}});
    _held = true;
}

ZELDlgUserActionScope::ChildrenFirst::~ChildrenFirst()
{
    if (!_held)
        return;
    // Owners hold theirs nested, one inside the other: this one is the last.
    Keeper keeper = std::move(Keepers().back());
    Keepers().pop_back();
    if (!keeper.view || keeper.left.empty())
        return;
    // The widgets left go now, found in their parents' child lists from the front and
    // deleted in that order, first made first: each is then at the front of its parent's
    // list when it goes, where the toolkit finds it at once, and a window that goes next
    // has no tree of children left to hide. The search looks inside the other widgets
    // (a window's content, its buttons), not inside those left, which take their own
    // widgets with them.
    std::vector<QWidget*>& left = keeper.left;
    std::sort(left.begin(), left.end());
    std::vector<QWidget*> found;
    found.reserve(left.size());
    std::vector<const QWidget*> inside{keeper.view.data()};
    for (std::size_t i = 0; i < inside.size() && found.size() < left.size(); ++i)
        for (QObject* child : inside[i]->children()) {
            if (!child->isWidgetType())
                continue;
            auto* w = static_cast<QWidget*>(child);
            if (std::binary_search(left.begin(), left.end(), w))
                found.push_back(w);
            else if (!w->isWindow())
                inside.push_back(w);
        }
    for (QWidget* w : found)
        delete w;
}
