// rba-monkey: a careless, fast user on every gallery page, with the controls' promises
// checked after every step. See Monkey.h for what it does and MonkeyChecks.h for what it
// checks; README.md for the runs of CI and of an hour.
//
//   rba-monkey --seed 7 --steps 2000          one run; on a broken promise it prints the
//                                             step, the last 50 actions and the replay
//   rba-monkey --seed 7 --steps 2000 --trace  every action as it is made
//   rba-monkey --seconds 3600 --steps 100000000 --seed 42
//   rba-monkey --skip cancel,reports --without destroy
#include "Monkey.h"
#include "MonkeyChecks.h"

#include "ZELApplicationFrame.h"
#include "ZELInteractiveApplication.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define ZEL_MONKEY_SANITIZED 1
#endif

namespace {

const Monkey* g_running = nullptr;

#ifdef ZEL_MONKEY_SANITIZED
void OnSanitizerDeath()
{
    if (g_running)
        g_running->PrintCrashReport();
}
#else
// A dying run still says where it was, so that it can be replayed. Not async-signal-safe:
// it runs once, on the way out.
void OnFatal(int sig)
{
    std::signal(sig, SIG_DFL);
    if (g_running)
        g_running->PrintCrashReport();
    std::raise(sig);
}
#endif

// Messages of Qt and of the host are many while the monkey misuses every control on
// purpose: they are shown only when the run is traced.
bool g_echoMessages = false;
void OnQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_echoMessages)
        std::fprintf(stderr, "qt: %s\n", message.toLocal8Bit().constData());
}

std::set<std::string> SplitNames(const QString& list, const std::vector<std::string>& known, const char* what,
                                 bool& ok)
{
    std::set<std::string> names;
    for (const QString& part : list.split(',', Qt::SkipEmptyParts)) {
        const std::string name = part.trimmed().toStdString();
        bool found = false;
        for (const std::string& k : known)
            found = found || k == name;
        if (!found) {
            std::fprintf(stderr, "rba-monkey: unknown %s \"%s\"\n", what, name.c_str());
            ok = false;
        }
        names.insert(name);
    }
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("ZELResourcePath"))
        setenv("ZELResourcePath", ZEL_RESOURCE_DIR, 1);
    // The host's trace channel reports every refused call, and refused calls are the
    // monkey's daily bread.
    setenv("ZELTrace", "-ZELHost", 0);

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("rba-monkey");
    QApplication::setFont(QFont("DejaVu Sans", 9));

    QCommandLineParser parser;
    parser.setApplicationDescription("Random user input over every gallery page, with the controls' promises checked "
                                     "after every step.");
    parser.addHelpOption();
    QCommandLineOption seed("seed", "The run's seed (default 1).", "S", "1");
    QCommandLineOption steps("steps", "Steps to run (default 1000).", "N", "1000");
    QCommandLineOption seconds("seconds", "Stop after this many seconds, at the end of a step.", "T", "0");
    QCommandLineOption trace("trace", "Print every action, and the messages of Qt and the host.");
    QCommandLineOption skip("skip", "Checks to leave out, separated by commas.", "CHECKS");
    QCommandLineOption without("without", "Kinds of action to leave out, separated by commas.", "ACTIONS");
    QCommandLineOption list("list", "List the checks and the kinds of action.");
    parser.addOptions({seed, steps, seconds, trace, skip, without, list});
    parser.process(app);

    if (parser.isSet(list)) {
        std::printf("checks:");
        for (const std::string& n : MonkeyChecks::Names())
            std::printf(" %s", n.c_str());
        std::printf("\nactions:");
        for (const std::string& n : Monkey::ActionNames())
            std::printf(" %s", n.c_str());
        std::printf("\n");
        return 0;
    }

    MonkeyOptions options;
    bool ok = true;
    options.seed = parser.value(seed).toULongLong(&ok);
    bool stepsOk = true, secondsOk = true;
    options.steps = parser.value(steps).toLong(&stepsOk);
    options.seconds = parser.value(seconds).toDouble(&secondsOk);
    ok = ok && stepsOk && secondsOk && options.steps >= 0 && options.seconds >= 0;
    if (!ok) {
        std::fprintf(stderr, "rba-monkey: --seed, --steps and --seconds take numbers\n");
        return 2;
    }
    options.trace = parser.isSet(trace);
    options.skippedChecks = SplitNames(parser.value(skip), MonkeyChecks::Names(), "check", ok);
    options.skippedActions = SplitNames(parser.value(without), Monkey::ActionNames(), "kind of action", ok);
    if (!ok)
        return 2;
    g_echoMessages = options.trace;
    qInstallMessageHandler(OnQtMessage);

    ZELInteractiveApplication application("rba-monkey");
    ZELApplicationFrame frame("rba-monkey");
    int result = 0;
    long ran = 0;
    {
        Monkey monkey(options);
        g_running = &monkey;
#ifdef ZEL_MONKEY_SANITIZED
        // The sanitizers catch the fatal signals themselves and call this on the way out.
        __sanitizer_set_death_callback(OnSanitizerDeath);
#else
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
            std::signal(sig, OnFatal);
#endif
        result = monkey.Run();
        ran = monkey.GetStepsRun();
        g_running = nullptr;
    }
    if (result == 0)
        std::printf("rba-monkey: seed %llu, %ld steps, every promise kept\n",
                    static_cast<unsigned long long>(options.seed), ran);
    return result;
}
