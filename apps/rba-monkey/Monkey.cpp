/*
 * Drives the pages with random user input and program calls, one action per step, and stops at the
 * first rule that the controls break. Run walks the control tree, lets Step choose and carry out
 * an action, runs idle passes, walks the tree again and hands the notifications received to the
 * checks. All choices come from one seeded generator, so a seed and a step count replay a run, and
 * adding, removing or reordering a draw changes what follows. A notification can destroy controls
 * in the middle of an action, so pointers kept across a call are paired with an alive token that
 * is tested before the next use. Actions are logged before they are carried out, so the log also
 * names the one that was under way in a crash.
 */
#include "Monkey.h"
#include "MonkeyObserver.h"
#include "MonkeyPages.h"
#include "MonkeyValueText.h"

#include "ZELRbaCheckButton.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaScalarSlider.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaSlider.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELRbaWheel.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELApplication.h"
#include "ZELColorEditorDialog.h"
#include "ZELDlgCheckButton.h"
#include "ZELDlgDialog.h"
#include "ZELDlgEditor.h"
#include "ZELDlgNotify.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgRadioButton.h"
#include "ZELDlgScrollBar.h"
#include "ZELDlgSpinner.h"
#include "ZELDlgUserInput.h"
#include "ZELInteractiveApplication.h"
#include "ZELVidCtlAbstractSpinBox.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlLineEditor.h"
#include "ZELVidCtlSlider.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Counts an object as gone in two cases: the token has expired, or it still exists but holds
// false. The locked copy keeps the flag itself in existence while it is read.
bool IsAlive(const std::weak_ptr<bool>& token)
{
    const std::shared_ptr<bool> alive = token.lock();
    return alive && *alive;
}

// Ten significant digits keep the log short: 1234567.891234 becomes "1234567.891". The log text
// can therefore be less exact than the value that was passed to the control.
std::string Num(double v)
{
    // The longest "%.10g" result, with sign, point and exponent, is far below 64 characters, even
    // for 1e308.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

std::string Quote(const std::string& text)
{
    // Long texts are shown by their start and length; the seed gives the rest.
    std::string shown = text.size() > 60 ? text.substr(0, 40) + "... (" + std::to_string(text.size()) + " bytes)" : text;
    // A text of up to 60 bytes is given whole; one of 61 becomes its first 40 bytes and "... (61
    // bytes)". Quotes inside the text are not escaped.
    return "\"" + shown + "\"";
}

// One key that DoKeys can send: the Qt key code, the name for the log and the text that goes with
// the key event.
struct KeyName
{
    int key;
    const char* name;
    // Empty for keys that insert no character, such as the arrows.
    const char* text;
};
// DoKeys picks by index with a random number below the table's length, so a new or moved entry
// changes what an old seed does.
const KeyName Keys[] = {
    {Qt::Key_Left, "Left", ""},     {Qt::Key_Right, "Right", ""},      {Qt::Key_Up, "Up", ""},
    {Qt::Key_Down, "Down", ""},     {Qt::Key_PageUp, "PageUp", ""},    {Qt::Key_PageDown, "PageDown", ""},
    {Qt::Key_Home, "Home", ""},     {Qt::Key_End, "End", ""},          {Qt::Key_Space, "Space", " "},
    {Qt::Key_Return, "Enter", "\r"}, {Qt::Key_Escape, "Escape", "\x1b"}, {Qt::Key_Tab, "Tab", "\t"},
    {Qt::Key_Backspace, "Backspace", ""}, {Qt::Key_Delete, "Delete", ""},
};

// Library controls with a sensitivity of their own (the veil): called through it.
HRESULT SetControlSensitivity(ZELDialog* d, unsigned long state)
{
    // Each cast makes the call on the control's own class; whatever matches none of them gets the
    // dialog's version at the end. A new control class with its own sensitivity needs a branch
    // here.
    if (auto* s = dynamic_cast<ZELRbaSlider*>(d))
        return s->SetSensitivity(state);
    if (auto* w = dynamic_cast<ZELRbaWheel*>(d))
        return w->SetSensitivity(state);
    if (auto* b = dynamic_cast<ZELRbaButton*>(d))
        return b->SetSensitivity(state);
    if (auto* s = dynamic_cast<ZELRbaScalarSlider*>(d))
        return s->SetSensitivity(state);
    if (auto* w = dynamic_cast<ZELRbaScalarWheel*>(d))
        return w->SetSensitivity(state);
    return d->SetSensitivity(state);
}

// hide chooses which flag is set, not its direction: true stands for visibility, false for being
// enabled. The direction is in on, so hide with 0 hides the widget and hide with 1 shows it again.
void SetWidgetFlag(ZELVidWidget* w, bool hide, unsigned char on)
{
    // This row is disabled through SetSensitivity, where other widgets use SetEnableFlag, so it
    // has to be recognised before the general case.
    if (auto* row = dynamic_cast<ZELRbaSliderWithSpinnerWidget*>(w)) {
        if (hide)
            row->SetVisibleFlag(on);
        else
            row->SetSensitivity(on);
        return;
    }
    if (hide)
        w->SetVisibleFlag(on);
    else
        w->SetEnableFlag(on);
}

} // namespace

// Allowed uses a Kind's number as the index into this list, so the names must stand in the order
// of the Kind enumerators. A new kind needs its name at the same position, or skipping an action
// by name would switch off another one.
const std::vector<std::string>& Monkey::ActionNames()
{
    static const std::vector<std::string> names = {"mouse",   "wheel",   "keys",    "type",   "toolkit",
                                                   "widgets", "sensitivity", "program", "destroy", "dialogs",
                                                   "resize",  "pages",   "idle"};
    return names;
}

// Sets up the checks and the observer first and the pages last, because building the pages already
// sends notifications to the observer. The log keeps the last 50 actions for the reports.
Monkey::Monkey(const MonkeyOptions& options)
    : _options(options), _random(options.seed), _log(50)
{
    _log.SetEcho(options.trace);
    for (const std::string& name : options.skippedChecks)
        _checks.Skip(name);
    // Tells the observer whether a sender is a control that exists. The cheap lookup in the walk
    // made at the start of the step comes first; only an unknown sender causes a new walk.
    _observer = std::make_unique<MonkeyObserver>([this](const ZELCommand* sender) {
        if (_controls.Contains(sender))
            return true;
        // While the pages are first built, every sender is being made.
        if (!_pages)
            return true;
        // A control made since the last walk: walk again.
        _liveWalk.Refresh(_pages->GetRoots());
        return _liveWalk.Contains(sender);
    });
    // Blocking windows answer from the script; the monkey adds answers as it goes.
    ZELDlgNotify::SetScriptedMode(true);
    // While this constructor runs, _pages is still null, and the callback above relies on that to
    // accept the senders of the first build.
    _pages = std::make_unique<MonkeyPages>(_observer.get());
    // One flag per page, indexed by the page number: set when an action takes a control from the
    // page, cleared when the page is built again.
    _damaged.assign(_pages->GetCount(), false);
    _pages->GetWindow()->show();
    QApplication::processEvents();
}

// The pages go first, because they were given a plain pointer to the observer and must not outlive
// it.
Monkey::~Monkey()
{
    _pages.reset();
    _observer.reset();
}

// A kind is allowed unless its name was listed among the skipped actions.
bool Monkey::Allowed(Kind kind) const
{
    return !_options.skippedActions.count(ActionNames()[static_cast<int>(kind)]);
}

// PickOn returns pointers into the lists that are refreshed here, so this belongs between actions,
// never between picking a target and its last use.
void Monkey::Refresh()
{
    _controls.Refresh(_pages->GetRoots());
}

std::string Monkey::Describe(const ZELCommand* command) const
{
    return _controls.PathOf(command);
}

// With a chance of 0.85 the round's page is taken, otherwise one drawn from all pages, which may
// be the round's page again.
int Monkey::PickPage()
{
    // Rounds: a stretch of steps on one page, now and then a step anywhere.
    return _random.Chance(0.85) ? _round : static_cast<int>(_random.Below(_pages->GetCount()));
}

// Draws one living target of the page, each with the same chance, or returns null if there is
// none. The alive test is needed although the lists are refreshed at each step, since a listener
// can destroy controls after the walk. With no candidate no number is drawn. The result points
// into the given list and is valid until that list changes.
template <class T>
const MonkeyTarget<T>* Monkey::PickOn(const std::vector<MonkeyTarget<T>>& targets, int page)
{
    std::vector<const MonkeyTarget<T>*> on;
    for (const MonkeyTarget<T>& t : targets)
        if (t.page == page && t.IsAlive())
            on.push_back(&t);
    if (on.empty())
        return nullptr;
    return on[_random.Below(on.size())];
}

// Returns 1 at the first failure, after reporting it, and 0 when the steps or the seconds are used
// up.
int Monkey::Run()
{
    const auto start = std::chrono::steady_clock::now();
    for (long step = 1; step <= _options.steps; ++step) {
        _log.SetStep(step);
        _actionFailure.clear();
        // The state before the action: the walk supplies the targets, Remember lets the checks
        // compare later, and the notifications left from before are dropped so that they are not
        // charged to this step.
        Refresh();
        _checks.Remember(_controls);
        _observer->TakeReceived();
        const bool byUser = Step();
        // At least one idle pass follows each action, so work that waits for the idle loop also
        // happens before the checks look.
        RunIdle(_random.Between(1, 2));
        // Set only after the action, so inside Step this is still the number of finished steps,
        // one less than the current step.
        _stepsRun = step;
        const std::string fired = _observer->TakeFired();
        if (!fired.empty())
            Log("  (inside a listener: " + fired + ")");

        // The action may have destroyed the viewer under the held button, and then no release can
        // follow.
        if (_held && !IsAlive(_heldAlive))
            _held = nullptr;
        // Remembered until the release, because the viewer may have been enabled again by then: a
        // gesture that was interrupted once still counts as cancelled.
        if (_held && !_held->AcceptsUserInput())
            _heldLostInput = true;
        // Viewers that are gone leave the list before their plain pointers are handed to the
        // checks, which get no tokens.
        std::erase_if(_cancelled, [](const Cancelled& c) { return !IsAlive(c.alive); });
        std::vector<const ZEL2DViewer*> cancelled;
        for (const Cancelled& c : _cancelled)
            cancelled.push_back(c.viewer);
        // The checks need the tree as the action left it, with new controls in and destroyed ones
        // out.
        Refresh();
        const std::vector<MonkeyObserver::Received> received = _observer->TakeReceived();
        // A bad sender comes first, then a failure that the action itself found, and the general
        // checks run only if both are empty. A skipped sender failure is emptied so that the other
        // two still get their turn.
        std::string failure = _observer->TakeFailure();
        if (!failure.empty())
            failure = _checks.IsSkipped("sender") ? std::string() : "sender: " + failure;
        if (failure.empty())
            failure = _actionFailure;
        if (failure.empty()) {
            MonkeyChecks::Step s;
            s.received = &received;
            s.held = _held;
            s.cancelled = &cancelled;
            // False only after a program call, so that the checks can tell a panel's change from a
            // user's.
            s.byUser = byUser;
            failure = _checks.Check(_controls, s);
        }
        if (!failure.empty()) {
            Report(failure);
            std::fprintf(stderr, "Notifications of the last step (%zu):\n", received.size());
            for (std::size_t i = 0; i < received.size() && i < 20; ++i)
                std::fprintf(stderr, "  %s from %s\n", received[i].className.c_str(),
                             Describe(received[i].sender).c_str());
            return 1;
        }
        // The clock is read at every sixteenth step only (16, 32, 48 and so on), so a run can
        // exceed its limit by a few steps. Zero seconds means no time limit.
        if (_options.seconds > 0 && (step & 15) == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > _options.seconds)
            break;
    }
    return 0;
}

// Takes the step from the log and not from _stepsRun, which is updated after the action and would
// still name the step before the one that died.
void Monkey::PrintCrashReport() const
{
    std::fprintf(stderr, "rba-monkey: died at step %ld (seed %llu). The last %zu actions:\n", _log.GetStep(),
                 static_cast<unsigned long long>(_options.seed), _log.GetLines().size());
    for (const std::string& line : _log.GetLines())
        std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "Replay: rba-monkey --seed %llu --steps %ld\n", static_cast<unsigned long long>(_options.seed),
                 _log.GetStep());
}

// Run calls this after updating _stepsRun, so the number printed is that of the failing step, and
// a replay with that many steps ends on it.
void Monkey::Report(const std::string& failure) const
{
    std::fprintf(stderr, "rba-monkey: a broken promise at step %ld (seed %llu)\n  %s\nThe last %zu actions:\n",
                 _stepsRun, static_cast<unsigned long long>(_options.seed), failure.c_str(), _log.GetLines().size());
    for (const std::string& line : _log.GetLines())
        std::fprintf(stderr, "  %s\n", line.c_str());
    // Skipped kinds change the weighted draw in Step, so a replay without the same options would
    // take another path; the hint is added only if something was skipped.
    std::fprintf(stderr, "Replay: rba-monkey --seed %llu --steps %ld%s\n",
                 static_cast<unsigned long long>(_options.seed), _stepsRun,
                 _options.skippedChecks.empty() && _options.skippedActions.empty() ? "" : " (with the same --skip/--without)");
}

// Does the housekeeping of rounds, damaged pages, armed listeners and scripted answers, then one
// action. The result is true for what a user could have caused and false for a program call.
bool Monkey::Step()
{
    // The round moves on to the next page every 40 steps.
    if (_stepsRun > 0 && _stepsRun % 40 == 0 && _pages->GetCount() > 0) {
        // The count is of finished steps, so the first change comes at step 41, the next at step
        // 81, and the last page is followed by the first.
        _round = (_round + 1) % _pages->GetCount();
        _pages->Show(_round);
        Log("round: page " + _pages->GetName(_round));
    }
    // A page that lost controls is built again before long.
    for (int p = 0; p < _pages->GetCount(); ++p)
        if (_damaged[p] && _random.Chance(0.1)) {
            // Each damaged page has a chance of 0.1 per step, so it stays incomplete for about ten
            // steps on average and the other actions meet it in that state.
            Log("re-create page " + _pages->GetName(p));
            _pages->Rebuild(p);
            _damaged[p] = false;
            // The rebuild replaced the page's controls, so the targets have to be collected again
            // before anything below picks one.
            Refresh();
        }
    // An armed listener action that never fired is given up.
    if (_observer->IsArmed() && _stepsRun - _armedAt > 30)
        _observer->Disarm();
    if (_random.Chance(0.1))
        ZELDlgNotify::AddScriptedAnswer(_random.Chance(0.5) ? ZELDlgNfyAnswerOK : ZELDlgNfyAnswerCancel);

    // While the button is held, the user mostly goes on with the gesture.
    if (_held && Allowed(Kind::Mouse) && _random.Chance(0.55)) {
        // In the other 45 percent the draw below goes ahead with the button still down, which is
        // how a control gets disabled, destroyed or typed into in the middle of a gesture. The
        // held viewer may have gone with a page rebuilt above; MouseOnHeld tests for that.
        MouseOnHeld();
        return true;
    }

    struct Weighted
    {
        Kind kind;
        int weight;
    };
    // The weights are relative and add up to 96 with every kind allowed, so the mouse gets 30 of
    // 96 draws. Skipping a kind takes its weight out of the total and raises the share of the
    // others.
    static const Weighted weights[] = {
        {Kind::Mouse, 30},  {Kind::Wheel, 4},   {Kind::Keys, 6},        {Kind::Type, 14},
        {Kind::Toolkit, 5}, {Kind::Widgets, 10}, {Kind::Sensitivity, 7}, {Kind::Program, 6},
        {Kind::Destroy, 3}, {Kind::Dialogs, 4}, {Kind::Resize, 2},      {Kind::Pages, 1},
        {Kind::Idle, 4},
    };
    int total = 0;
    for (const Weighted& w : weights)
        if (Allowed(w.kind))
            total += w.weight;
    // With every kind skipped there is nothing to draw from, and Below would be asked for a number
    // below zero.
    if (total == 0) {
        RunIdle(1);
        return true;
    }
    int pick = static_cast<int>(_random.Below(static_cast<std::size_t>(total)));
    Kind kind = Kind::Idle;
    // Walks the table and takes each weight off the draw until the draw falls inside one. With all
    // kinds allowed, 33 is not below the mouse's 30, leaves 3, and 3 is below the wheel's 4, so
    // the wheel is chosen. This loop must pass over the same kinds as the sum above.
    for (const Weighted& w : weights) {
        if (!Allowed(w.kind))
            continue;
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    const int page = PickPage();
    switch (kind) {
    case Kind::Mouse:
        // DoMouse does nothing on a page without a living viewer; an idle pass fills the step
        // instead.
        if (!DoMouse(page))
            RunIdle(1);
        return true;
    case Kind::Wheel:
        DoWheel(page);
        return true;
    case Kind::Keys:
        DoKeys(page);
        return true;
    case Kind::Type:
        DoType(page);
        return true;
    case Kind::Toolkit:
        DoToolkit(page);
        return true;
    case Kind::Widgets:
        DoWidgets(page);
        return true;
    case Kind::Sensitivity:
        DoSensitivity(page);
        return true;
    case Kind::Program:
        DoProgram(page);
        // The one action that is not a user's.
        return false;
    case Kind::Destroy:
        DoDestroy(page);
        return true;
    case Kind::Dialogs:
        DoDialogs(page);
        return true;
    case Kind::Resize:
        DoResize();
        return true;
    case Kind::Pages:
        DoPages();
        return true;
    case Kind::Idle:
        RunIdle(_random.Between(1, 30));
        return true;
    }
    return true;
}

// Wheels that repeat by themselves turn once per pass, so the number of passes decides how far
// they go.
void Monkey::RunIdle(int passes)
{
    for (int i = 0; i < passes; ++i)
        ZELApplication::MainApplication()->RunIdlePass();
}

// ---------------------------------------------------------------------------------------
// Mouse

void Monkey::StartGesture(const ZEL2DViewer* viewer)
{
    // A new gesture (a press the viewer takes): what the last dropped one left behind is
    // judged no more.
    const bool takes = viewer->AcceptsUserInput();
    // Entries of this viewer go only if it takes the press. A disabled viewer starts no new
    // gesture, so what is noted about its last one still stands. Entries of destroyed viewers go
    // in either case.
    std::erase_if(_cancelled,
                  [viewer, takes](const Cancelled& c) { return (takes && c.viewer == viewer) || !IsAlive(c.alive); });
}

// Records the viewer as holding the button. DoMouse calls this before it sends the press, because
// a listener of that press may destroy the viewer, and its token could not be read afterwards.
void Monkey::Hold(ZEL2DViewer* viewer, double x, double y)
{
    StartGesture(viewer);
    _held = viewer;
    _heldAlive = viewer->GetAliveToken();
    _heldX = x;
    _heldY = y;
    // A press on a viewer that takes no input counts as interrupted from the start.
    _heldLostInput = !viewer->AcceptsUserInput();
}

namespace {
// A viewport with its bounds in order, x0 <= x1 and y0 <= y1, as the random ranges and the width
// below need them.
struct Area
{
    double x0, x1, y0, y1;
};
Area ViewerArea(ZEL2DViewer* v)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    v->GetViewport(x0, x1, y0, y1);
    // A viewport may name its larger bound first, for example when an axis runs the other way, so
    // the bounds are sorted.
    return {std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)};
}
} // namespace

// Starts a gesture on a random viewer of the page, or goes on with the one in progress, whichever
// page that is on. Returns false only if nothing is held and the page has no living viewer.
bool Monkey::DoMouse(int page)
{
    if (_held) {
        MouseOnHeld();
        return true;
    }
    const MonkeyTarget<ZEL2DViewer>* t = PickOn(_controls.viewers, page);
    if (!t)
        return false;
    ZEL2DViewer* v = t->control;
    const Area a = ViewerArea(v);
    auto point = [&](double& x, double& y) {
        const double margin = 8.0;
        if (_random.Chance(0.75)) {
            // The extra 1.0 takes in the whole last pixel: bounds of 0 and 119 give positions from
            // 0 up to 120.
            x = _random.Real(a.x0, a.x1 + 1.0);
            y = _random.Real(a.y0, a.y1 + 1.0);
        } else {
            // Just outside the drawn control.
            x = _random.Real(a.x0 - margin, a.x1 + margin);
            y = _random.Real(a.y0 - margin, a.y1 + margin);
        }
        // Whole pixels now and then: the cursor's own position is one of them.
        if (_random.Chance(0.4)) {
            x = std::round(x);
            y = std::round(y);
        }
    };
    double x = 0, y = 0;
    point(x, y);
    ZEL2DInputInjector input(v);
    const std::string where = t->path + " at (" + Num(x) + ", " + Num(y) + ")";
    // Needed by the default case below, where the press may destroy the viewer before its release
    // is sent.
    const std::weak_ptr<bool> alive = v->GetAliveToken();
    // Of six equal draws, two press and hold, one clicks, one double clicks, one drags and one
    // uses another button. Only the presses in cases 0, 1 and 3 leave the button down for later
    // steps.
    const std::size_t what = _random.Below(6);
    // The left button makes gestures; the others make none here.
    if (what < 5)
        StartGesture(v);
    switch (what) {
    case 0:
    case 1:
        Log("press " + where);
        Hold(v, x, y);
        input.Press(x, y);
        return true;
    case 2:
        Log("click " + where);
        input.Click(x, y);
        return true;
    case 3:
        if (_random.Chance(0.3)) {
            // Only the second press of a double click: the button stays down.
            Log("double click press " + where);
            Hold(v, x, y);
            input.DoubleClickPress(x, y);
        } else {
            Log("double click " + where);
            input.DoubleClick(x, y);
        }
        return true;
    case 4: {
        double x1 = 0, y1 = 0;
        point(x1, y1);
        const int steps = _random.Between(1, 12);
        Log("drag " + where + " to (" + Num(x1) + ", " + Num(y1) + ") in " + std::to_string(steps) + " moves");
        input.Drag(x, y, x1, y1, steps);
        return true;
    }
    default: {
        const bool right = _random.Chance(0.5);
        Log(std::string(right ? "right" : "middle") + " click " + where);
        const auto button = right ? ZEL2DMouseEvent::Button::Right : ZEL2DMouseEvent::Button::Middle;
        input.Press(x, y, button);
        // A listener may have destroyed the viewer during the press, and the injector would then
        // send the release to an object that is gone.
        if (IsAlive(alive))
            input.Release(x, y, button);
        return true;
    }
    }
}

// Continues the held gesture: of five draws, two wander nearby, one jumps far outside and two
// release. _heldX and _heldY carry the pointer's position from one step to the next.
void Monkey::MouseOnHeld()
{
    ZEL2DViewer* v = _held;
    // Reached when the viewer was destroyed earlier in the same step; the gesture is then
    // forgotten without a release.
    if (!v || !IsAlive(_heldAlive)) {
        _held = nullptr;
        return;
    }
    const Area a = ViewerArea(v);
    // At least 1, so that the far jump below still leaves a viewer whose width is zero.
    const double span = std::max(1.0, a.x1 - a.x0);
    ZEL2DInputInjector input(v);
    const std::string name = Describe(v);
    switch (_random.Below(5)) {
    case 0:
    case 1: {
        const int moves = _random.Between(1, 8);
        Log("move " + std::to_string(moves) + " times in " + name + " from (" + Num(_heldX) + ", " + Num(_heldY) + ")");
        // The token is tested before each move, because the one before may have notified a
        // listener that destroyed the viewer.
        for (int i = 0; i < moves && IsAlive(_heldAlive); ++i) {
            _heldX += _random.Real(-12.0, 12.0);
            _heldY += _random.Real(-3.0, 3.0);
            input.Move(_heldX, _heldY);
        }
        return;
    }
    case 2: {
        // Far beyond an end, where a wheel repeats by itself, and a few idle passes.
        _heldX = _random.Chance(0.5) ? a.x1 + _random.Real(1.2, 3.0) * span : a.x0 - _random.Real(1.2, 3.0) * span;
        // For bounds of 0 and 120 the jump lands between 264 and 480 on the right, beyond twice
        // the width, or between -144 and -360 on the left. The position is kept, so later moves
        // start from out there.
        const int passes = _random.Between(1, 12);
        Log("move far to x " + Num(_heldX) + " in " + name + ", " + std::to_string(passes) + " idle passes");
        input.Move(_heldX, _heldY);
        RunIdle(passes);
        return;
    }
    default: {
        double x = _heldX, y = _heldY;
        // Half of the releases come where the pointer already is, the other half at a new point in
        // or just around the viewer, with no move in between.
        if (_random.Chance(0.5)) {
            x = _random.Real(a.x0 - 8.0, a.x1 + 8.0);
            y = _random.Real(a.y0 - 8.0, a.y1 + 8.0);
        }
        Log("release in " + name + " at (" + Num(x) + ", " + Num(y) + ")");
        // A gesture that the viewer could not finish ends with its cancel.
        if (_heldLostInput || !v->AcceptsUserInput())
            _cancelled.push_back({v, v->GetAliveToken()});
        // Both the cancelled entry and this reset come before the release is sent, because a
        // listener of the release may destroy the viewer.
        _held = nullptr;
        input.Release(x, y);
        return;
    }
    }
}

// Turns the wheel over a viewer or a spinner. If the page has no viewer, the turn goes to a
// spinner, and if it has neither, the step does nothing.
void Monkey::DoWheel(int page)
{
    // Half of the turns have -3 to 3 notches, zero included; the rest are single notches in either
    // direction.
    const int notches = _random.Chance(0.5) ? _random.Between(-3, 3) : (_random.Chance(0.5) ? 1 : -1);
    if (_random.Chance(0.5)) {
        if (const MonkeyTarget<ZEL2DViewer>* t = PickOn(_controls.viewers, page)) {
            const Area a = ViewerArea(t->control);
            const double x = _random.Real(a.x0, a.x1 + 1.0), y = _random.Real(a.y0, a.y1 + 1.0);
            Log("wheel " + std::to_string(notches) + " over " + t->path);
            ZEL2DInputInjector(t->control).Wheel(x, y, notches);
            return;
        }
    }
    if (const MonkeyTarget<ZELDlgSpinner>* t = PickOn(_controls.spinners, page)) {
        const bool focus = _random.Chance(0.7);
        Log("wheel " + std::to_string(notches) + " over " + t->path + (focus ? " with the focus" : ""));
        if (focus)
            t->control->SimulateUserFocusIn();
        // Giving the focus can already set off a listener that destroys the spinner.
        if (t->IsAlive())
            t->control->SimulateUserWheel(notches);
    }
}

// Sends one key to a spinner, a slider or a viewer, a third each. If the page has none of the
// chosen kind, the key goes to a viewer, if there is one.
void Monkey::DoKeys(int page)
{
    const KeyName& k = Keys[_random.Below(sizeof Keys / sizeof Keys[0])];
    const std::size_t which = _random.Below(3);
    if (which == 0) {
        if (const MonkeyTarget<ZELDlgSpinner>* t = PickOn(_controls.spinners, page)) {
            Log(std::string("key ") + k.name + " in " + t->path);
            // The key goes straight to the inner line edit, past the spinner, so the spinner is
            // asked first whether it takes a user's input at all.
            if (t->control->AcceptsUserInput())
                ZELDlgUserInput::Key(t->control->GetLineEdit(), k.key, Qt::NoModifier, QString::fromLatin1(k.text));
            return;
        }
    }
    if (which == 1) {
        if (const MonkeyTarget<ZELVidCtlSlider>* t = PickOn(_controls.vidSliders, page)) {
            ZELVidCtlSlider* s = t->control;
            // The slider's place and steps are read before the key is sent, to work out where it
            // should land.
            const int before = s->GetValue();
            const int single = static_cast<int>(s->GetSingleStep()), pageStep = static_cast<int>(s->GetPageStep());
            int expected = before;
            switch (k.key) {
            case Qt::Key_Right:
            case Qt::Key_Up:
                expected = before + single;
                break;
            case Qt::Key_Left:
            case Qt::Key_Down:
                expected = before - single;
                break;
            case Qt::Key_PageUp:
                expected = before + pageStep;
                break;
            case Qt::Key_PageDown:
                expected = before - pageStep;
                break;
            case Qt::Key_Home:
                expected = s->GetMinimumValue();
                break;
            case Qt::Key_End:
                expected = s->GetMaximumValue();
                break;
            // Keys such as Space or Tab do not move the slider; expected stays at before, and the
            // check below is left out.
            default:
                break;
            }
            // The slider stops at its ends: at 98 with a page step of 10 and a maximum of 100,
            // PageUp gives 108, which becomes 100.
            expected = std::clamp(expected, s->GetMinimumValue(), s->GetMaximumValue());
            // The range scalar is looked for in the slider's parent and then one level further up.
            // A slider without one gets the key, but its landing is not checked.
            ZELRbaUIScalarSoftHardRange* range = dynamic_cast<ZELRbaUIScalarSoftHardRange*>(s->GetParentWidget());
            if (!range && s->GetParentWidget())
                range = dynamic_cast<ZELRbaUIScalarSoftHardRange*>(s->GetParentWidget()->GetParentWidget());
            const bool inRange = range != nullptr;
            const std::weak_ptr<bool> rangeAlive = range ? range->GetAliveToken() : std::weak_ptr<bool>();
            // The soft range before the key; comparing it afterwards shows whether the range moved
            // with the value.
            const double lo = range ? range->GetSoftMinimum() : 0.0, hi = range ? range->GetSoftMaximum() : 0.0;
            // The view also goes by the dialogs it sits in (a disabled frame disables it).
            const bool takes = s->CanTakeUserInput() && s->IsEffectivelyEnabled() && s->GetView() &&
                               s->GetView()->isEnabled() && s->GetView()->isVisible();
            Log(std::string("key ") + k.name + " on " + t->path + " at " + std::to_string(before));
            // Slider and range need a token each, since a listener may destroy one without the
            // other, and both are read after the key.
            const std::weak_ptr<bool> alive = s->GetAliveToken();
            s->SimulateUserKey(k.key);
            // A range scalar's slider lands where the key took it: the value it is given
            // back reads as the point the user chose. That holds while the slider's range
            // stays put; a value below the stored soft minimum (or above the maximum) is
            // itself the range's end, which moves with it, and the slider then shows the
            // point of the new value on the new range.
            if (inRange && takes && IsAlive(alive) && IsAlive(rangeAlive) && !_checks.IsSkipped("round-trip") &&
                expected != before) {
                const bool rangeMoved = range->GetSoftMinimum() != lo || range->GetSoftMaximum() != hi;
                // On an unmoved range the slider must show the point computed from the key. On a
                // moved one that point belongs to the old scale, so the range's own value,
                // converted to slider units, is compared instead.
                const int shown = s->GetValue(), point = rangeMoved ? range->GetValueAsInt() : expected;
                if (shown != point)
                    _actionFailure = "round-trip: " + t->path + ": a key took the slider from " +
                                     std::to_string(before) + " to " + std::to_string(point) +
                                     (rangeMoved ? " of the range that followed the value" : "") + ", it shows " +
                                     std::to_string(shown);
            }
            return;
        }
    }
    if (const MonkeyTarget<ZEL2DViewer>* t = PickOn(_controls.viewers, page)) {
        Log(std::string("key ") + k.name + " on " + t->path);
        if (QWidget* view = t->control->GetView())
            ZELDlgUserInput::Key(view, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
    }
}

// ---------------------------------------------------------------------------------------
// Typing

std::string Monkey::RandomNumberText()
{
    // Makes text that reads as a number: whole, fractional, with few decimals or of extreme size.
    // What the control makes of it is its own affair; nothing is fitted to a range here.
    switch (_random.Below(6)) {
    case 0:
        return std::to_string(_random.Between(-1000, 1000));
    case 1:
        return Num(_random.Real(-2.0, 2.0));
    case 2: {
        // Few decimals: what a person types.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*f", _random.Between(0, 4), _random.Real(-100.0, 100.0));
        return buffer;
    }
    case 3:
        return Num(_random.Real(0.0, 1.0));
    case 4:
        // The second number is appended without leading zeros, so 7 and 5 give "7.5"; "7.05"
        // cannot come from here.
        return std::to_string(_random.Between(0, 20)) + "." + std::to_string(_random.Between(0, 99));
    default:
        // The exponent is drawn evenly, so values near 1e-6 come as often as values near 1e12, and
        // about three in ten are negative.
        return Num(std::pow(10.0, _random.Real(-6.0, 12.0)) * (_random.Chance(0.3) ? -1.0 : 1.0));
    }
}

std::string Monkey::RandomText()
{
    static const char* units[] = {"mm", "cm", "m", "km", "in", "ft", "deg", "rad", "%", "Cdeg", "Fdeg", "Kdeg", "px",
                                  "MM", "\"", "'", "s", "h"};
    // Text that is hard to read as a number: words, lone signs, unfinished exponents, values
    // beyond a double's range such as 1e999, fractions, feet and inches, other scripts and format
    // directives.
    static const char* odd[] = {"",      " ",     "abc",   "--1",  "+-",    "0x1A",  "nan",   "inf",   "-inf",
                                "1,5",   ".",     "e5",    "1e",   "1e999", "-1e999", "1e-320", "1e308", "-0",
                                "é",     "°",     "\t",    "1.2.3", "١٢",   "🙂",    "1/0",   "0/0",   "3 3/8",
                                "1/2",   "1'-0 63/64\"", "3' 4\"", "3' 4 1/2\"", "4 1/2\"", "12.5in", "2'",
                                "1'2'3", "  7  ", "5%%", "%s%n", "\\", "1\x01", "99999999999999999999"};
    // A third of the texts are plain numbers, a sixth are numbers with a unit, a third come from
    // the odd list and a sixth are very long.
    switch (_random.Below(6)) {
    case 0:
    case 1:
        return RandomNumberText();
    case 2:
        // The space before the unit is left out in three of ten cases, so both "12.5 mm" and
        // "12.5mm" turn up. The unit is drawn without regard to the field, so it may not suit what
        // the field measures.
        return RandomNumberText() + (_random.Chance(0.7) ? " " : "") + units[_random.Below(sizeof units / sizeof units[0])];
    case 3:
    case 4:
        return odd[_random.Below(sizeof odd / sizeof odd[0])];
    default: {
        // Very long text: digits (a number far beyond a double's digits), or anything.
        const std::size_t n = static_cast<std::size_t>(_random.Between(100, 5000));
        const char fill = _random.Chance(0.5) ? '9' : (_random.Chance(0.5) ? 'x' : '0');
        std::string s(n, fill);
        // A point at a random place turns a long row of digits into a long fraction, or into a
        // huge number with decimals.
        if (_random.Chance(0.3))
            s.insert(s.begin() + static_cast<long>(_random.Below(n)), '.');
        return s;
    }
    }
}

// Three draws in five go to a toolkit spinner, one to a widget spin box and one to an editor. A
// kind that the page lacks passes the draw on to the next, ending with the widget line editors.
void Monkey::DoType(int page)
{
    switch (_random.Below(5)) {
    case 0:
    case 1:
    case 2:
        if (const MonkeyTarget<ZELDlgSpinner>* t = PickOn(_controls.spinners, page)) {
            TypeInto(*t);
            return;
        }
        [[fallthrough]];
    case 3:
        if (const MonkeyTarget<ZELVidCtlAbstractSpinBox>* t = PickOn(_controls.vidSpinBoxes, page)) {
            const std::string text = RandomText();
            const bool commit = _random.Chance(0.8);
            Log("type " + Quote(text) + (commit ? "" : " (no commit)") + " in " + t->path);
            t->control->SimulateUserTyping(ZELUnicodeString(text), commit);
            return;
        }
        [[fallthrough]];
    default:
        if (const MonkeyTarget<ZELDlgEditor>* t = PickOn(_controls.editors, page)) {
            const std::string text = RandomText();
            Log("type " + Quote(text) + " in " + t->path);
            t->control->SimulateUserType(ZELUnicodeString(text),
                                         _random.Chance(0.7) ? ZELDlgEditor::Commit::Enter : ZELDlgEditor::Commit::FocusOut);
            return;
        }
        if (const MonkeyTarget<ZELVidCtlLineEditor>* t = PickOn(_controls.vidLineEditors, page)) {
            const std::string text = RandomText();
            Log("type " + Quote(text) + " in " + t->path);
            t->control->SimulateUserTyping(ZELUnicodeString(text), _random.Chance(0.8));
        }
    }
}

// Types into a spinner or uses its arrows and focus. Two of the ways check their own outcome and
// put a failure into _actionFailure, which Run reports after the step. Both read what they need
// about the spinner and its owner before the input, since a listener may destroy them.
void Monkey::TypeInto(const MonkeyTarget<ZELDlgSpinner>& t)
{
    ZELDlgSpinner* s = t.control;
    // In a composite the parent is the scalar wheel or slider, and that is the control that
    // notifies; for a plain spinner both casts fail.
    ZELDialog* owner = s->GetParent();
    auto* wheel = dynamic_cast<ZELRbaScalarWheel*>(owner);
    const bool composite = wheel || dynamic_cast<ZELRbaScalarSlider*>(owner);
    const bool takes = s->AcceptsUserInput();
    // Of ten draws, 0 and 1 retype in a composite, 2 and 3 type a bare number in a wheel with a
    // unit text, and the rest up to 5 use arrows or focus. A draw whose condition fails slides
    // down to the next test, so a plain spinner gets arrows or focus six times in ten.
    const std::size_t what = _random.Below(10);

    if (what < 2 && composite) {
        // The text it shows, typed again: a composite has nothing new to report, except a
        // scalar wheel holding a value that the program left beyond its bounds: the commit
        // pulls it back onto the bound, a change reported once.
        const std::string shown = s->GetCurrentText().c_str();
        Log("retype " + Quote(shown) + " in " + t.path);
        int expected = 0;
        if (wheel) {
            double lo = 0, hi = 0, step = 0;
            wheel->GetWheel()->GetMinMaxStep(lo, hi, step);
            const double v = wheel->GetValue();
            // With bounds 0 and 1, a value of 1.5 makes one report expected and 0.5 none. NaN
            // fails both comparisons and expects none.
            expected = lo > v || v > hi ? 1 : 0;
        }
        const std::weak_ptr<bool> alive = s->GetAliveToken();
        // Clears what arrived earlier in the step, so that the count below covers this typing
        // alone.
        _observer->TakeReceived();
        s->SimulateUserType(ZELUnicodeString(shown));
        const int reports = _observer->CountFrom(owner);
        // A spinner that takes no input cannot report anything, and a destroyed one may have taken
        // its owner along, so neither is judged.
        if (takes && IsAlive(alive) && reports != expected && !_checks.IsSkipped("retype"))
            _actionFailure = "retype: " + Describe(owner) + ": typing the shown " + Quote(shown) + " again sent " +
                             std::to_string(reports) + " notification(s), not " + std::to_string(expected);
        return;
    }
    if (what < 4 && wheel && wheel->GetCustomUnitSymbol().IsEmpty() &&
        (wheel->GetScalarWheelStyle() & ZELRbaScalarWheelUnitText) == ZELRbaScalarWheelUnitText) {
        // A bare number is read in the unit the field shows.
        const int u = static_cast<int>(s->GetUnit());
        // Null if the spinner's unit number lies outside the table or the table is missing.
        const char* symbol = u >= 0 && u < ZELRbaScalarWheel::UnitCount && ZELRbaScalarWheel::_unitSymb
                                 ? ZELRbaScalarWheel::_unitSymb[u]
                                 : nullptr;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*f", _random.Between(0, 3), _random.Real(-50.0, 5000.0));
        const std::string text = buffer;
        Log("type " + Quote(text) + " in " + t.path + " (shown in its unit)");
        const std::weak_ptr<bool> alive = s->GetAliveToken();
        s->SimulateUserType(ZELUnicodeString(text));
        // This return also guards the lines below: a symbol is found only if u lies inside the
        // table, and u indexes the two factor arrays next.
        if (!takes || !symbol || !*symbol || !alive.lock() || !*alive.lock() || _checks.IsSkipped("typed-unit"))
            return;
        double lo = 0, hi = 0, step = 0;
        wheel->GetWheel()->GetMinMaxStep(lo, hi, step);
        const double typed = std::strtod(text.c_str(), nullptr);
        // Undoes the display formula, shown = (value + plus) * factor, and then applies the
        // wheel's bounds. With a factor of 1000, an offset of 0 and bounds 0 and 1, "20" must give
        // 0.02, and "2500" gives 2.5, which is held at 1.
        const double expected = std::clamp(typed / ZELRbaScalarWheel::_unitMultFactor[u] -
                                               ZELRbaScalarWheel::_unitPlusFactor[u], lo, hi);
        const double got = s->GetValue();
        // The tolerance is 1e-9 for expected values up to 1 and grows with larger ones, so 2000
        // may be off by 2e-6.
        if (std::fabs(got - expected) > 1e-9 * std::max(1.0, std::fabs(expected)))
            _actionFailure = "typed-unit: " + Describe(owner) + ": " + Quote(text) + " typed in a field shown in " +
                             symbol + " gave " + Num(got) + ", not " + Num(expected);
        return;
    }
    if (what < 6) {
        const std::size_t action = _random.Below(4);
        if (action == 0) {
            Log("press the up arrow of " + t.path);
            s->SimulateUserPressUp();
        } else if (action == 1) {
            Log("press the down arrow of " + t.path);
            s->SimulateUserPressDown();
        } else if (action == 2) {
            Log("focus into " + t.path);
            s->SimulateUserFocusIn();
        } else {
            Log("focus out of " + t.path);
            s->SimulateUserFocusOut();
        }
        return;
    }
    const std::string text = RandomText();
    // Six in ten texts are committed with Enter, three by leaving the field, and one is left
    // uncommitted for later steps to meet.
    const std::size_t c = _random.Below(10);
    const auto commit = c < 6 ? ZELDlgSpinner::Commit::Enter
                              : (c < 9 ? ZELDlgSpinner::Commit::FocusOut : ZELDlgSpinner::Commit::None);
    // Indexed by the number of the Commit value, so the words must stand in the order of its
    // enumerators.
    static const char* commits[] = {"Enter", "focus out", "no commit"};
    Log("type " + Quote(text) + " + " + commits[static_cast<int>(commit)] + " in " + t.path);
    s->SimulateUserType(ZELUnicodeString(text), commit);
}

// ---------------------------------------------------------------------------------------
// The toolkit's and the widget framework's controls

void Monkey::DoToolkit(int page)
{
    // A page without the drawn kind of control passes the draw on to the next kind, down to the
    // scroll bar; with none of them the step does nothing.
    switch (_random.Below(4)) {
    case 0:
        if (const auto* t = PickOn(_controls.dlgPushButtons, page)) {
            Log("press " + t->path);
            t->control->SimulateUserPress();
            return;
        }
        [[fallthrough]];
    case 1:
        if (const auto* t = PickOn(_controls.dlgCheckButtons, page)) {
            Log("press " + t->path);
            t->control->SimulateUserPress();
            return;
        }
        [[fallthrough]];
    case 2:
        if (const auto* t = PickOn(_controls.dlgRadioButtons, page)) {
            Log("press " + t->path);
            t->control->SimulateUserPress();
            return;
        }
        [[fallthrough]];
    default:
        if (const auto* t = PickOn(_controls.scrollBars, page)) {
            if (_random.Chance(0.5)) {
                // On a bar from 0 to 100, as the toolkit page has one, the positions reach up to
                // 20 beyond either end.
                const int a = _random.Between(-20, 120), b = _random.Between(-20, 120), c = _random.Between(-20, 120);
                Log("drag " + t->path + " through " + std::to_string(a) + ", " + std::to_string(b) + ", " +
                    std::to_string(c));
                t->control->SimulateUserDrag({a, b, c});
            } else {
                const auto action = static_cast<QAbstractSlider::SliderAction>(_random.Between(1, 8));
                Log("scroll action " + std::to_string(static_cast<int>(action)) + " on " + t->path);
                t->control->SimulateUserAction(action);
            }
        }
    }
}

void Monkey::DoWidgets(int page)
{
    // Half of the draws go to sliders and a quarter each to spin boxes and buttons, with the same
    // passing on when a kind is absent.
    switch (_random.Below(4)) {
    case 0:
    case 1:
        if (const auto* t = PickOn(_controls.vidSliders, page)) {
            ZELVidCtlSlider* s = t->control;
            const int lo = s->GetMinimumValue(), hi = s->GetMaximumValue();
            // Computed in double, because the difference of two ints of opposite sign can overflow
            // an int. The minimum of 1 keeps some room to move when both ends are equal.
            const double span = std::max(1.0, static_cast<double>(hi) - lo);
            // The target may lie a fifth of the range beyond either end, so 0 to 100 gives -20 to
            // 120. The clamp keeps the conversion inside an int for very wide ranges.
            const int to = static_cast<int>(std::clamp(_random.Real(lo - span / 5, hi + span / 5), -2e9, 2e9));
            Log("drag " + t->path + " to " + std::to_string(to));
            s->SimulateUserDrag(to);
            return;
        }
        [[fallthrough]];
    case 2:
        if (const auto* t = PickOn(_controls.vidSpinBoxes, page)) {
            if (_random.Chance(0.5)) {
                const int steps = _random.Between(-5, 5);
                Log("step " + t->path + " by " + std::to_string(steps));
                t->control->SimulateUserStep(steps);
            } else {
                const std::string text = RandomText();
                Log("type " + Quote(text) + " in " + t->path);
                t->control->SimulateUserTyping(ZELUnicodeString(text), _random.Chance(0.85));
            }
            return;
        }
        [[fallthrough]];
    default:
        if (const auto* t = PickOn(_controls.vidButtons, page)) {
            Log("click " + t->path);
            t->control->SimulateUserClick();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Sensitivity and visibility

void Monkey::DoSensitivity(int page)
{
    // With four controls waiting to be restored this always restores one, with fewer in 45 percent
    // of cases. Without it the pages would slowly turn wholly disabled or hidden.
    if (!_restore.empty() && (_restore.size() >= 4 || _random.Chance(0.45))) {
        RestoreOne();
        return;
    }
    const bool hide = _random.Chance(0.35);
    const unsigned long off = ZELDlgDisable;
    // Mid-gesture: the control under the held button or one of its parents.
    if (_held && IsAlive(_heldAlive) && _random.Chance(0.7)) {
        std::vector<ZELDialog*> chain;
        for (ZELDialog* d = _held; d; d = d->GetParent())
            chain.push_back(d);
        // Between none and three levels above the held viewer, or the topmost dialog if the chain
        // is shorter.
        ZELDialog* d = chain[std::min(chain.size() - 1, static_cast<std::size_t>(_random.Between(0, 3)))];
        Log(std::string(hide ? "hide " : "disable ") + Describe(d) + " mid-gesture");
        // The entry is made before the change, while the token can still be read: a listener
        // reached through the change could destroy the dialog.
        _restore.push_back({d, d->GetAliveToken(), hide});
        if (hide)
            d->SetVisibility(ZELDlgHide);
        else
            SetControlSensitivity(d, off);
        return;
    }
    if (_random.Chance(0.25)) {
        if (const auto* t = PickOn(_controls.widgets, page)) {
            Log(std::string(hide ? "hide " : "disable ") + t->path);
            _restore.push_back({t->control, t->control->GetAliveToken(), hide});
            SetWidgetFlag(t->control, hide, 0);
            return;
        }
    }
    if (const auto* t = PickOn(_controls.dialogs, page)) {
        Log(std::string(hide ? "hide " : "disable ") + t->path);
        _restore.push_back({t->control, t->control->GetAliveToken(), hide});
        if (hide)
            t->control->SetVisibility(ZELDlgHide);
        else
            SetControlSensitivity(t->control, off);
    }
}

// Takes any entry and not the newest, so nested controls also come back in another order than they
// went.
void Monkey::RestoreOne()
{
    const std::size_t i = _random.Below(_restore.size());
    // A copy, because the erase on the next line would leave a reference pointing at another entry
    // or past the end.
    const Restore r = _restore[i];
    _restore.erase(_restore.begin() + static_cast<long>(i));
    const std::shared_ptr<bool> alive = r.alive.lock();
    // This test must come before the casts: a dynamic_cast reads the object itself, which must
    // still exist. A destroyed control just drops out of the list.
    if (!alive || !*alive)
        return;
    Log(std::string(r.hidden ? "show " : "enable ") + Describe(r.command));
    if (auto* w = dynamic_cast<ZELVidWidget*>(r.command)) {
        SetWidgetFlag(w, r.hidden, 1);
        return;
    }
    auto* d = dynamic_cast<ZELDialog*>(r.command);
    if (!d)
        return;
    if (r.hidden)
        d->SetVisibility(ZELDlgShow);
    else
        SetControlSensitivity(d, ZELDlgEnable);
}

// ---------------------------------------------------------------------------------------
// A panel's calls

double Monkey::RandomValue(double lo, double hi)
{
    // Seven draws in twelve give a special value: NaN, an infinity, a huge number, either bound,
    // something up to a million away or negative zero. The other five lie between the bounds.
    switch (_random.Below(12)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return _random.Chance(0.5) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    case 2:
        return _random.Chance(0.5) ? 1e308 : -1e308;
    case 3:
        return lo;
    case 4:
        return hi;
    case 5:
        return _random.Real(-1e6, 1e6);
    case 6:
        return -0.0;
    default:
        return _random.Real(lo, hi);
    }
}

// Sometimes gives the control a new range, then always a value. It is a template because the
// slider and wheel classes it serves are called by their own types.
template <class T>
void Monkey::ProgramRangeAndValue(const MonkeyTarget<T>& t, const std::string& range, double min, double max,
                                  double step, int notify)
{
    if (_random.Chance(0.4)) {
        double lo = 0, hi = 0, st = 0;
        t.control->GetMinMaxStep(lo, hi, st);
        // The old range and value are noted before the call, while they can still be read, so that
        // the checks can judge the control against what it had.
        _checks.NoteRangeBefore(t.control, t.alive, lo, hi, st, t.control->GetValue());
        Log("program: SetMinMaxStep(" + range + ") on " + t.path);
        t.control->SetMinMaxStep(min, max, step);
    }
    ProgramValueInRange(t, notify);
}

template <class T>
void Monkey::ProgramValueInRange(const MonkeyTarget<T>& t, int notify)
{
    // A range set on a composite is reported through its spinner, and the listener may
    // have destroyed the control.
    if (!t.IsAlive())
        return;
    double lo = 0, hi = 0, st = 0;
    // Read back from the control, so the value is drawn for the range in force, whether or not one
    // was set just before.
    t.control->GetMinMaxStep(lo, hi, st);
    const double v = RandomValue(lo, hi);
    Log("program: SetValue(" + Num(v) + ", " + std::to_string(notify) + ") on " + t.path);
    t.control->SetValue(v, notify);
    // What is noted is the value the control now holds, not v, since the control may have changed
    // what it was given. The token is tested first, because SetValue may notify a listener that
    // destroys it.
    if (t.IsAlive())
        _checks.NoteProgramValue(t.control, t.alive, t.control->GetValue());
}

// Makes one call of the kind a panel makes in code. The draw chooses where to start, and a page
// without that kind of control passes it on to the next, ending with the sensitivity of any
// dialog.
void Monkey::DoProgram(int page)
{
    // A sane range, as a panel gives one.
    const double min = _random.Chance(0.3) ? 0.0 : _random.Real(-1000.0, 1000.0);
    // The width lies between 0.01 and 10000, so max is above min and the step below is positive.
    const double max = min + std::pow(10.0, _random.Real(-2.0, 4.0));
    // The width holds between 1 and 1000 steps: from 0 to 100 with 250 of them, the step is 0.4.
    const double step = (max - min) / _random.Between(1, 1000);
    const std::string range = Num(min) + ", " + Num(max) + ", " + Num(step);
    const int notify = _random.Chance(0.5) ? 1 : 0;
    switch (_random.Below(9)) {
    case 0:
        // A slider inside a composite gets its range and value from its owner, so a direct call
        // would put the two out of step. If such a part is drawn, the case falls through; it does
        // not draw again.
        if (const auto* t = PickOn(_controls.sliders, page); t && !MonkeyChecks::IsPartOfLibraryControl(t->control)) {
            ProgramRangeAndValue(*t, range, min, max, step, notify);
            return;
        }
        [[fallthrough]];
    case 1:
        if (const auto* t = PickOn(_controls.wheels, page); t && !MonkeyChecks::IsPartOfLibraryControl(t->control)) {
            ProgramRangeAndValue(*t, range, min, max, step, notify);
            return;
        }
        [[fallthrough]];
    case 2:
        if (const auto* t = PickOn(_controls.scalarSliders, page)) {
            if (_random.Chance(0.4)) {
                if (_random.Chance(0.5)) {
                    Log("program: SetMinMaxStep(" + range + ") on " + t->path);
                    t->control->SetMinMaxStep(min, max, step);
                } else {
                    const int steps = _random.Between(1, 500);
                    Log("program: SetRange(" + Num(min) + ", " + Num(max) + ", " + std::to_string(steps) + ") on " +
                        t->path);
                    t->control->SetRange(static_cast<float>(min), static_cast<float>(max), steps);
                }
            }
            ProgramValueInRange(*t, notify);
            return;
        }
        [[fallthrough]];
    case 3:
        if (const auto* t = PickOn(_controls.scalarWheels, page)) {
            ProgramRangeAndValue(*t, range, min, max, step, notify);
            return;
        }
        [[fallthrough]];
    case 4:
        if (const auto* t = PickOn(_controls.checkButtons, page)) {
            static const unsigned long states[] = {ZELRbaButtonDown, ZELRbaButtonUp, 5};
            const unsigned long state = states[_random.Below(3)];
            Log("program: SetState(" + std::to_string(state) + ", " + std::to_string(notify) + ") on " + t->path);
            t->control->SetState(state, notify);
            // A silent change sends no notification, so the last state reported no longer
            // describes the button and the checks must not compare with it.
            if (!notify)
                _checks.ForgetReport(t->control);
            return;
        }
        [[fallthrough]];
    case 5:
        if (const auto* t = PickOn(_controls.rangeScalars, page)) {
            ZELRbaUIScalarSoftHardRange* r = t->control;
            const double v = RandomValue(r->GetSoftMinimum(), r->GetSoftMaximum());
            switch (_random.Below(6)) {
            case 0:
                Log("program: SetSoftMinimum(" + Num(v) + ") on " + t->path);
                r->SetSoftMinimum(_random.Chance(0.3) ? -std::numeric_limits<double>::max() : v);
                return;
            case 1:
                Log("program: SetSoftMaximum(" + Num(v) + ") on " + t->path);
                r->SetSoftMaximum(_random.Chance(0.3) ? std::numeric_limits<double>::max() : v);
                return;
            case 2: {
                // Negative precisions are drawn as well as large ones.
                const int p = _random.Between(-3, 8);
                Log("program: SetDecimalPrecision(" + std::to_string(p) + ") on " + t->path);
                r->SetDecimalPrecision(p);
                return;
            }
            case 3:
                Log("program: SetHardMaximum(" + Num(v) + ") on " + t->path);
                r->SetHardMaximum(v);
                return;
            default:
                Log("program: SetValue(" + Num(v) + ") on " + t->path);
                r->SetValue(v);
                return;
            }
        }
        [[fallthrough]];
    case 6:
        if (const auto* t = PickOn(_controls.ratios, page)) {
            const double v = RandomValue(-10.0, 10.0);
            switch (_random.Below(3)) {
            case 0:
                Log("program: SetPrimaryValue(" + Num(v) + ") on " + t->path);
                t->control->SetPrimaryValue(v);
                return;
            case 1:
                Log("program: SetSecondaryValue(" + Num(v) + ") on " + t->path);
                t->control->SetSecondaryValue(v);
                return;
            default:
                Log("program: SetRatioValue(" + Num(v) + ") on " + t->path);
                t->control->SetRatioValue(v);
                return;
            }
        }
        [[fallthrough]];
    case 7:
        if (const auto* t = PickOn(_controls.sliderRows, page)) {
            const double v = RandomValue(-2.0, 300.0);
            if (_random.Chance(0.5)) {
                Log("program: SetValue(double " + Num(v) + ") on " + t->path);
                t->control->SetValue(v);
            } else {
                // Converting NaN, an infinity or a number outside int's range is undefined in C++,
                // so those become 0 or are clamped first: 1e308 turns into 1000000000.
                const int i = std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0;
                Log("program: SetValue(int " + std::to_string(i) + ") on " + t->path);
                t->control->SetValue(i);
            }
            return;
        }
        [[fallthrough]];
    default:
        // The toolkit's own sensitivity, called on a library control as well.
        if (const auto* t = PickOn(_controls.dialogs, page)) {
            const unsigned long state = _random.Chance(0.5) ? ZELDlgDisable : ZELDlgEnable;
            Log("program: ZELDialog::SetSensitivity(" + std::to_string(state) + ") on " + t->path);
            // The qualified name calls the base version even where the control's class has its
            // own, the opposite of what SetControlSensitivity does.
            t->control->ZELDialog::SetSensitivity(state);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Destruction

namespace {
// What a panel may destroy of its own: a control or a row it made, never a part of one of
// the library's controls (which its owner holds), never a page's root (the page owns it).
bool MayDestroy(const ZELDialog* d)
{
    // Null gives false, so callers can pass a parent without testing it. Viewers are excluded by
    // type, as the part of a control that draws.
    return d && d->GetParent() && !MonkeyChecks::IsPartOfLibraryControl(d) && !dynamic_cast<const ZEL2DViewer*>(d);
}
} // namespace

// Half of the draws arm a listener for later, a sixth rebuild the page at once, and a third
// destroy a control now.
void Monkey::DoDestroy(int page)
{
    const std::size_t what = _random.Below(6);
    if (what < 3) {
        // From inside a listener, at the next notification of a control on the page.
        const std::size_t how = _random.Below(4);
        static const char* hows[] = {"build its page again", "delete it", "request its delayed destruction",
                                     "delete its row"};
        Log(std::string("arm: at the next notification from page ") + _pages->GetName(page) + ", " + hows[how]);
        // Step gives the armed action up once more than 30 steps have passed since this one.
        _armedAt = _stepsRun;
        // Not while a page is being built: its controls' first reports are the page's own.
        _observer->Arm([this, page](const ZELCommand* sender) {
                           return !_pages->IsBuilding() && _controls.Contains(sender) &&
                                  _controls.PageOf(sender) == page;
                       },
                       [this, page, how](ZELCommand* sender, ZELNotification*) {
                           // The sender is cast and its row looked up before anything is deleted,
                           // since neither can be read afterwards.
                           auto* d = dynamic_cast<ZELDialog*>(sender);
                           ZELDialog* row = d ? d->GetParent() : nullptr;
                           if (how == 1 && MayDestroy(d)) {
                               // Marks the page as incomplete, so that Step builds it again some
                               // steps later.
                               _damaged[page] = true;
                               delete d;
                           } else if (how == 2 && MayDestroy(d)) {
                               d->RequestDelayedDestruction();
                               _damaged[page] = true;
                           } else if (how == 3 && MayDestroy(row)) {
                               _damaged[page] = true;
                               delete row;
                           } else {
                               // Taken when rebuilding was drawn, and also when the sender or its
                               // row may not be destroyed, so an armed action always does
                               // something. The rebuild restores the page in full, hence the
                               // cleared flag.
                               _pages->Rebuild(page);
                               _damaged[page] = false;
                           }
                       },
                       hows[how]);
        return;
    }
    if (what == 3) {
        Log("build page " + _pages->GetName(page) + " again");
        _pages->Rebuild(page);
        _damaged[page] = false;
        return;
    }
    // Now: the control under the held button, or any.
    ZELDialog* victim = nullptr;
    if (_held && IsAlive(_heldAlive) && _random.Chance(0.6)) {
        // The viewer itself may not be destroyed, so the search starts at its parent and stops at
        // the nearest dialog that may.
        for (ZELDialog* d = _held->GetParent(); d && !victim; d = d->GetParent())
            if (MayDestroy(d))
                victim = d;
    }
    // Nothing is held, the draw went the other way, or no parent qualified: then any dialog of the
    // page that may be destroyed.
    if (!victim) {
        std::vector<ZELDialog*> candidates;
        for (const auto& t : _controls.dialogs)
            if (t.page == page && t.IsAlive() && MayDestroy(t.control))
                candidates.push_back(t.control);
        if (candidates.empty())
            return;
        victim = candidates[_random.Below(candidates.size())];
    }
    _damaged[page] = true;
    if (_random.Chance(0.5)) {
        // The description is made before the deletion, because it needs the control.
        Log("delete " + Describe(victim));
        delete victim;
    } else {
        Log("request the delayed destruction of " + Describe(victim));
        victim->RequestDelayedDestruction();
    }
}

// ---------------------------------------------------------------------------------------
// Dialogs, window, pages

void Monkey::DoDialogs(int page)
{
    // A colour editor that is open: a colour picked in it first, now and then.
    if (const auto* t = PickOn(_controls.colorEditors, page); t && _random.Chance(0.6)) {
        float rgb[3];
        // Each channel has a chance of 0.1 of a value from RandomValue, which can be NaN or
        // infinite; otherwise it lies between 0 and 1.
        for (float& v : rgb)
            v = _random.Chance(0.1) ? static_cast<float>(RandomValue(-0.5, 1.5)) : static_cast<float>(_random.Real(0, 1));
        Log("choose the colour " + Num(rgb[0]) + ", " + Num(rgb[1]) + ", " + Num(rgb[2]) + " in " + t->path);
        t->control->SimulateUserChooseColor(rgb[0], rgb[1], rgb[2]);
        return;
    }
    if (const auto* t = PickOn(_controls.windows, page)) {
        ZELDlgDialog* d = t->control;
        switch (_random.Below(5)) {
        case 0:
            Log("press OK in " + t->path);
            d->SimulateUserPressOK();
            return;
        case 1:
            Log("press Apply in " + t->path);
            d->SimulateUserPressApply();
            return;
        case 2:
            Log("press Cancel in " + t->path);
            d->SimulateUserPressCancel();
            return;
        case 3:
            Log("Escape in " + t->path);
            d->SimulateUserEscape();
            return;
        default:
            Log("close " + t->path);
            d->SimulateUserClose();
            return;
        }
    }
    // Reached when the page has no open window to act on. The answer waits in the queue for a
    // blocking window that some later step opens.
    const int answer = _random.Chance(0.5) ? ZELDlgNfyAnswerOK : ZELDlgNfyAnswerCancel;
    Log(std::string("the next blocking window will be answered ") + (answer == ZELDlgNfyAnswerOK ? "OK" : "Cancel"));
    ZELDlgNotify::AddScriptedAnswer(answer);
}

void Monkey::DoResize()
{
    const int w = _random.Between(120, 1600), h = _random.Between(80, 1100);
    Log("resize the window to " + std::to_string(w) + " x " + std::to_string(h));
    _pages->GetWindow()->resize(w, h);
    // Handles the resize at once, so that the layout has settled before the checks of this step
    // look at it.
    QApplication::processEvents();
}

void Monkey::DoPages()
{
    const int page = static_cast<int>(_random.Below(_pages->GetCount()));
    if (_random.Chance(0.7)) {
        Log("show page " + _pages->GetName(page));
        // Showing a page here does not change _round, so the following steps mostly keep working
        // on the round's page even while another one is in front.
        _pages->Show(page);
        QApplication::processEvents();
        return;
    }
    Log("build page " + _pages->GetName(page) + " again");
    _pages->Rebuild(page);
    _damaged[page] = false;
}
