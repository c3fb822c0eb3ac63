#include "GalleryWindow.h"
#include "GalleryEventLog.h"
#include "GalleryPage.h"

#include "ZELDlgFrame.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int WindowWidth = 1240, WindowHeight = 760, LogWidth = 370;
} // namespace

GalleryWindow::GalleryWindow(GalleryEventLog& log) : _log(log)
{
    setWindowTitle("rba-gallery");
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    _tabs = new QTabWidget(splitter);

    auto* logPanel = new QWidget(splitter);
    auto* logLayout = new QVBoxLayout(logPanel);
    logLayout->setContentsMargins(4, 4, 4, 4);
    auto* logCaption = new QLabel("Event log: sender  notification", logPanel);
    logLayout->addWidget(logCaption);
    _logView = new QPlainTextEdit(logPanel);
    // The caption names the log for assistive technology.
    logCaption->setBuddy(_logView);
    _logView->verticalScrollBar()->setAccessibleName(QStringLiteral("Event log"));
    _logView->horizontalScrollBar()->setAccessibleName(QStringLiteral("Event log"));
    _logView->setReadOnly(true);
    _logView->setMaximumBlockCount(2000);
    _logView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    logPanel->setMinimumWidth(300);
    logLayout->addWidget(_logView);
    _log.SetView(_logView);

    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({WindowWidth - LogWidth, LogWidth});
    setCentralWidget(splitter);

    std::vector<std::unique_ptr<GalleryPage>> pages;
    for (const GalleryPage::Factory& make : GalleryPage::Registry())
        pages.push_back(make());
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });

    for (auto& page : pages) {
        Entry e;
        e.root = new ZELDlgFrame(nullptr, ZELString(page->FileName()), ZELDlgFraNoFrame | ZELDlgFraNoTitle);
        e.root->SetFather(&_log);
        page->Build(e.root);
        // The groups keep their heights; a row below them takes what is left over.
        e.root->SetGridRowResizable(e.root->GetGridLayout()->rowCount(), 1);
        auto* scroll = new QScrollArea(_tabs);
        scroll->setWidgetResizable(true);
        // The page's scroll bars are read under the page's name.
        scroll->verticalScrollBar()->setAccessibleName(QString::fromStdString(page->Title()));
        scroll->horizontalScrollBar()->setAccessibleName(QString::fromStdString(page->Title()));
        scroll->setWidget(e.root->GetView());
        e.scroll = scroll;
        _tabs->addTab(scroll, QString::fromStdString(page->Title()));
        e.page = std::move(page);
        _pages.push_back(std::move(e));
    }
    // Every tab shows: the pages never scroll sideways, and the window fits a screen of
    // 1280 x 800 with its frame.
    _tabs->setUsesScrollButtons(false);
    resize(WindowWidth, WindowHeight);
}

GalleryWindow::~GalleryWindow()
{
    _log.SetView(nullptr);
    for (Entry& e : _pages) {
        // The scroll area holds the root's widget; take it back so that the frame,
        // its owner, deletes it with the controls.
        e.scroll->takeWidget();
        delete e.root;
    }
}

void GalleryWindow::ShowPage(int index)
{
    _tabs->setCurrentIndex(index);
}

void GalleryWindow::RunDemos()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        ShowPage(i);
        QApplication::processEvents();
        _pages[i].page->Demo();
    }
}

int GalleryWindow::WriteScreenshots(const QString& dir, bool withDemos)
{
    QDir().mkpath(dir);
    int written = 0;
    for (int i = 0; i < GetPageCount(); ++i) {
        ShowPage(i);
        QApplication::processEvents();
        if (withDemos) {
            // Each picture shows the events of its own page's demo.
            _log.Clear();
            _pages[i].page->Demo();
            QApplication::processEvents();
        }
        const QString path = QDir(dir).filePath(QString::fromStdString(_pages[i].page->FileName()) + ".png");
        if (grab().save(path, "PNG")) {
            std::printf("wrote %s\n", path.toLocal8Bit().constData());
            ++written;
        } else {
            std::fprintf(stderr, "rba-gallery: could not write %s\n", path.toLocal8Bit().constData());
        }
        for (const GalleryPage::Window& window : _pages[i].page->OpenWindows()) {
            if (!window.widget)
                continue;
            const QString file = QDir(dir).filePath(QString::fromStdString(_pages[i].page->FileName() + "-" +
                                                                           window.name + ".png"));
            if (window.widget->grab().save(file, "PNG"))
                std::printf("wrote %s\n", file.toLocal8Bit().constData());
        }
    }
    return written;
}
