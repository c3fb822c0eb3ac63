/*
 * Builds one tab per registered gallery page and can rebuild a single page in place. Build makes a
 * page object and a frameless root under the father, lets the page fill that root and hands its
 * view to the tab's scroll area. TearDown undoes this, and Rebuild runs both on one entry, so the
 * tab, its scroll area and its index stay the same.
 */
#include "MonkeyPages.h"

#include "ZELDlgFrame.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

MonkeyPages::MonkeyPages(ZELCommand* father) : _father(father), _window(std::make_unique<QWidget>())
{
    _window->setWindowTitle("rba-monkey");
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    _tabs = new QTabWidget(_window.get());
    layout->addWidget(_tabs);

    // Page order, as in the gallery.
    std::vector<std::pair<int, GalleryPage::Factory>> ordered;
    // Each factory runs once here just to tell its order; that page is dropped at once, and Build
    // makes another.
    for (const GalleryPage::Factory& make : GalleryPage::Registry())
        ordered.emplace_back(make()->Order(), make);
    // Stable, so pages of equal order stay in registry order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, make] : ordered) {
        Entry e;
        e.make = make;
        e.scroll = new QScrollArea(_tabs);
        e.scroll->setWidgetResizable(true);
        Build(e);
        _tabs->addTab(e.scroll, QString::fromStdString(e.page->Title()));
        _pages.push_back(std::move(e));
    }
    _window->resize(1100, 700);
}

MonkeyPages::~MonkeyPages()
{
    // Runs while _window still owns the scroll areas, which takeWidget needs.
    for (Entry& e : _pages)
        TearDown(e);
}

void MonkeyPages::Build(Entry& e)
{
    e.page = e.make();
    e.name = e.page->FileName();
    e.root = new ZELDlgFrame(nullptr, ZELString(e.name), ZELDlgFraNoFrame | ZELDlgFraNoTitle);
    e.root->SetFather(_father);
    _building = true;
    e.page->Build(e.root);
    _building = false;
    e.scroll->setWidget(e.root->GetView());
    ++_builds;
}

void MonkeyPages::TearDown(Entry& e)
{
    // The scroll area holds the root's widget; take it back so that the frame, its owner,
    // deletes it with the controls. Then the page, which may release what it made.
    if (e.scroll)
        e.scroll->takeWidget();
    delete e.root;
    e.root = nullptr;
    e.page.reset();
}

std::vector<ZELCommand*> MonkeyPages::GetRoots() const
{
    std::vector<ZELCommand*> roots;
    for (const Entry& e : _pages)
        roots.push_back(e.root);
    return roots;
}

void MonkeyPages::Rebuild(int page)
{
    // The index is not checked: page must lie in 0 ... GetCount() - 1.
    Entry& e = _pages[page];
    TearDown(e);
    Build(e);
}

void MonkeyPages::Show(int page)
{
    _tabs->setCurrentIndex(page);
}

int MonkeyPages::GetShownPage() const
{
    return _tabs->currentIndex();
}
