#pragma once
// Every gallery page, built for the monkey in one window with a tab per page, each page's
// root frame a son of the monkey's observer. A page can be torn down and built again at
// any moment, also from inside a listener of one of its own controls.
#include "GalleryPage.h"

#include <memory>
#include <string>
#include <vector>

class QScrollArea;
class QTabWidget;
class QWidget;
class ZELCommand;
class ZELDlgFrame;

class MonkeyPages
{
public:
    explicit MonkeyPages(ZELCommand* father);
    ~MonkeyPages();
    MonkeyPages(const MonkeyPages&) = delete;
    MonkeyPages& operator=(const MonkeyPages&) = delete;

    int GetCount() const { return static_cast<int>(_pages.size()); }
    const std::string& GetName(int page) const { return _pages[page].name; }
    // The pages' roots, in page order (null for a page torn down and not built again).
    std::vector<ZELCommand*> GetRoots() const;
    // Builds page `page` anew: its root and every control go first.
    void Rebuild(int page);
    // How many times pages were built, the first time included.
    int GetBuildCount() const { return _builds; }
    // True while a page's Build runs.
    bool IsBuilding() const { return _building; }

    QWidget* GetWindow() const { return _window.get(); }
    void Show(int page);
    int GetShownPage() const;

private:
    struct Entry
    {
        GalleryPage::Factory make;
        std::unique_ptr<GalleryPage> page;
        ZELDlgFrame* root = nullptr;
        QScrollArea* scroll = nullptr;
        std::string name;
    };
    void Build(Entry& e);
    void TearDown(Entry& e);

    ZELCommand* _father;
    std::unique_ptr<QWidget> _window;
    QTabWidget* _tabs = nullptr;
    std::vector<Entry> _pages;
    int _builds = 0;
    bool _building = false;
};
