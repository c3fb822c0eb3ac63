#pragma once
// The gallery's window: a tab per page beside the event log.
#include <QMainWindow>

#include <memory>
#include <vector>

class GalleryEventLog;
class GalleryPage;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class ZELDlgFrame;

class GalleryWindow : public QMainWindow
{
public:
    explicit GalleryWindow(GalleryEventLog& log);
    ~GalleryWindow() override;

    int GetPageCount() const { return static_cast<int>(_pages.size()); }
    GalleryPage& GetPage(int index) const { return *_pages[index].page; }
    void ShowPage(int index);
    // Runs every page's demo once, in page order.
    void RunDemos();
    // Writes <dir>/<page>.png for every page, each after its own demo when `withDemos`;
    // returns the number written.
    int WriteScreenshots(const QString& dir, bool withDemos);

private:
    struct Entry
    {
        std::unique_ptr<GalleryPage> page;
        ZELDlgFrame* root = nullptr;
        QScrollArea* scroll = nullptr;
    };
    GalleryEventLog& _log;
    QTabWidget* _tabs = nullptr;
    QPlainTextEdit* _logView = nullptr;
    std::vector<Entry> _pages;
};
