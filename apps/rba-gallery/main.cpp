// rba-gallery: every control of the library live in one window, with an event log of
// the notifications each one sends. Without a display (or with --screenshots DIR) it
// renders every page to DIR/<page>.png and exits.
#include "GalleryEventLog.h"
#include "GalleryPage.h"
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
#include <string>

namespace {
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return std::string(platform) != "offscreen" && std::string(platform) != "minimal";
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// --device-pixel-ratio R: Qt takes the scale of its screens from the environment when the
// application is made, so the option is read before that (and again by the parser, for
// --help and for its check).
const char* const RatioOption = "device-pixel-ratio";
void ApplyDevicePixelRatio(int argc, char** argv)
{
    const std::string flag = std::string("--") + RatioOption;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == flag && i + 1 < argc)
            value = argv[i + 1];
        else if (arg.rfind(flag + "=", 0) == 0)
            value = arg.substr(flag.size() + 1);
        else
            continue;
        char* end = nullptr;
        const double ratio = std::strtod(value.c_str(), &end);
        if (end == value.c_str() || *end || !(ratio >= 1.0 && ratio <= 4.0)) {
            std::fprintf(stderr, "rba-gallery: --%s wants a number from 1 to 4, not \"%s\"\n", RatioOption,
                         value.c_str());
            std::exit(2);
        }
        setenv("QT_SCALE_FACTOR", value.c_str(), 1);
        return;
    }
}
} // namespace

int main(int argc, char** argv)
{
    ApplyDevicePixelRatio(argc, argv);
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
    QCommandLineOption ratio(RatioOption,
                             "Render for a screen of RATIO device pixels per pixel (1 to 4: 1.5, 2 ...); "
                             "the screenshots are RATIO times as large.",
                             "RATIO");
    QCommandLineOption page("page", "Open the window on the page NAME (its picture's name: sliders, keys-and-access ...).",
                            "NAME");
    parser.addOption(verbose);
    parser.addOption(ratio);
    parser.addOption(page);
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

    int first = 0;
    if (parser.isSet(page)) {
        const std::string name = parser.value(page).toStdString();
        while (first < window.GetPageCount() && window.GetPage(first).FileName() != name)
            ++first;
        if (first == window.GetPageCount()) {
            std::fprintf(stderr, "rba-gallery: no page %s\n", name.c_str());
            return 2;
        }
    }
    window.show();
    if (parser.isSet(demo))
        window.RunDemos();
    if (parser.isSet(page))
        window.ShowPage(first);
    return app.exec();
}
