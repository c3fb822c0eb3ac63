// rba-gallery: every control of the library live in one window, with an event log of
// the notifications each one sends. Without a display (or with --screenshots DIR) it
// renders every page to DIR/<page>.png and exits.
#include "GalleryEventLog.h"
#include "GalleryStyle.h"
#include "GalleryWindow.h"

#include "ZELApplicationFrame.h"
#include "ZELFileServices.h"
#include "ZELInteractiveApplication.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <clocale>
#include <cstdlib>

namespace {
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return std::string(platform) != "offscreen" && std::string(platform) != "minimal";
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char** argv)
{
    const bool display = HasDisplay();
    if (!display)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ZELEnsureRuntimeDirectory();
    if (!std::getenv("ZELResourcePath"))
        setenv("ZELResourcePath", ZEL_RESOURCE_DIR, 1);

    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; numbers in texts, catalogs
    // and files are always written and read with a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("rba-gallery");
    // One style and one font everywhere, so that pages look the same on every machine.
    GalleryStyle::Install();

    QCommandLineParser parser;
    parser.setApplicationDescription("Every ZELRbaDlgComponent control, live, with an event log.");
    parser.addHelpOption();
    QCommandLineOption screenshots("screenshots",
                                   "Render every page to DIR/<page>.png and exit (an empty DIR: gallery-screenshots).",
                                   "DIR");
    QCommandLineOption demo("demo", "Act on every page's controls as a user would before showing them.");
    QCommandLineOption verbose("verbose", "Print every event of the log on standard output too.");
    parser.addOption(screenshots);
    parser.addOption(demo);
    parser.addOption(verbose);
    parser.process(app);

    // The session's application (idle tasks run from the Qt event loop) and its frame,
    // whose main window parents the controls' modal and blocking windows.
    ZELInteractiveApplication application("rba-gallery");
    ZELApplicationFrame frame("rba-gallery");
    GalleryEventLog log;
    GalleryWindow window(log);
    log.SetEcho(parser.isSet(verbose));

    if (!display || parser.isSet(screenshots)) {
        // An empty folder name (--screenshots "") means the default folder, not the
        // current one.
        QString dir = parser.isSet(screenshots) ? parser.value(screenshots) : QString();
        if (dir.isEmpty())
            dir = QStringLiteral("gallery-screenshots");
        window.show();
        QApplication::processEvents();
        const int written = window.WriteScreenshots(dir, true);
        std::printf("rba-gallery: %d pages, %d screenshots in %s, %zu events\n", window.GetPageCount(), written,
                    dir.toLocal8Bit().constData(), log.GetTotalCount());
        return written == window.GetPageCount() ? 0 : 1;
    }

    window.show();
    if (parser.isSet(demo))
        window.RunDemos();
    return app.exec();
}
