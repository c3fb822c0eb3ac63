#pragma once
// The promises every control makes, checked after every step of the monkey. Each check
// has a name (listed by Names()), so that a run can leave out one whose fix has not
// landed yet; the first broken promise is returned as "<check>: <control path>: <what>".
//
//   finite      every value a control holds is a number (the hard range of a range
//               scalar, only shown, may be infinite)
//   bounds      a value lies inside the bounds of a control that clamps it (a slider or
//               a wheel keeps the value it had when its range was set, until it changes)
//   cursor      the slider's cursor pixel shows its value; a wheel's value is step x angle
//   text        a spinner shows its value in its format
//   unit-text   a scalar wheel with a unit or a custom symbol shows its value in it
//   parts       the two parts of a composite show the same value (a scalar wheel's wheel
//               its spinner's value within the wheel's bounds)
//   exact       a scalar wheel's wheel keeps the very value its spinner holds, within
//               the wheel's bounds
//   arrows      a scalar wheel's arrow is greyed only while the value sits at that end
//   gesture     without a held mouse button no gesture goes on: no drag, no auto-repeat,
//               no push button held down
//   cancel      a viewer that takes no input (its control or a parent disabled or
//               hidden) ends its gesture at once, as a release would not
//   sender      every notification comes from a live control on a page
//   reports     a value the user changed was reported in the same step; a check
//               button's state is the state it last reported
//   veil        a drawn control is veiled exactly while it or a parent is disabled
// and three that the monkey checks right after the action they concern:
//   retype      typing into a composite's spinner the very text it shows reports nothing
//   typed-unit  a bare number typed into a field shown in a unit is read in that unit
//   round-trip  a key on a range scalar's slider leaves it where the key took it
#include "MonkeyObserver.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MonkeyControls;
class ZEL2DViewer;
class ZELDialog;
class ZELRbaCheckButton;

class MonkeyChecks
{
public:
    static const std::vector<std::string>& Names();

    void Skip(const std::string& name) { _skipped.insert(name); }
    bool IsSkipped(const std::string& name) const { return _skipped.count(name) != 0; }

    // Before a step: the values that the step may change, to compare with after it.
    void Remember(const MonkeyControls& controls);
    // A check button whose state the program set without a report.
    void ForgetReport(const ZELRbaCheckButton* button);
    // A program step has just set `control`'s value, which may stay beyond the bounds. Told
    // by the monkey: a value equal to the one seen before (0 set again as -0, after a range
    // that excludes it) is no change to see.
    void NoteProgramValue(const void* control, const std::weak_ptr<bool>& alive, double value);
    // The program is about to give `control` a new range: the range and value it has now,
    // so that a value the new range leaves alone is known as such even on a control first
    // seen in this step (a page re-created just before).
    void NoteRangeBefore(const void* control, const std::weak_ptr<bool>& alive, double min, double max, double step,
                         double value);

    struct Step
    {
        const std::vector<MonkeyObserver::Received>* received = nullptr;
        // The viewer in which the monkey holds the mouse button down (null: none).
        const ZEL2DViewer* held = nullptr;
        // Viewers whose last gesture the viewer had to drop (they took no input while
        // the button was down): what is left of it is the cancel's business.
        const std::vector<const ZEL2DViewer*>* cancelled = nullptr;
        // False for a step made of program calls, where nothing has to be reported.
        bool byUser = true;
    };
    // After a step. Empty when every promise holds.
    std::string Check(const MonkeyControls& controls, const Step& step);

    // True when the control sits inside one of the library's own controls (a composite
    // takes its part's notifications).
    static bool IsPartOfLibraryControl(const ZELDialog* dialog);

private:
    bool Enabled(const char* name) const { return !_skipped.count(name); }
    std::string CheckValues(const MonkeyControls& controls);
    std::string CheckPictureAndColourControls(const MonkeyControls& controls);
    std::string CheckTexts(const MonkeyControls& controls);
    std::string CheckComposites(const MonkeyControls& controls);
    std::string CheckGestures(const MonkeyControls& controls, const Step& step);
    // The check that answers for what a gesture left behind in `viewer`: "cancel" while
    // it takes no input or after it dropped a gesture, else `otherwise`.
    static const char* Owner(const ZEL2DViewer* viewer, const Step& step, const char* otherwise);
    // The check that judges a control of `viewer` after `step` (Owner's choice), or null
    // when the control is held down and takes input, or when that check is left out.
    const char* Judge(const ZEL2DViewer* viewer, const Step& step, const char* otherwise) const;
    std::string CheckReports(const MonkeyControls& controls, const Step& step);
    std::string CheckVeils(const MonkeyControls& controls);

    // Keyed by address and told apart by the alive token: a control built again may take
    // the address of the one it replaces.
    template <class V>
    struct Kept
    {
        V value;
        std::weak_ptr<bool> alive;
        bool Is(const std::weak_ptr<bool>& other) const
        {
            return !alive.owner_before(other) && !other.owner_before(alive);
        }
    };
    // A slider or a wheel whose range is set keeps its value, neither snapped nor clamped
    // again, and the slider's cursor stays where the old range put it, until the value
    // next changes: bounds and cursor do not hold for such a value. Seen at the last check.
    struct Seen
    {
        double min, max, step, value;
        bool kept; // the value is one that a change of range left alone
    };
    // True while `value` is one that a change of range left alone.
    bool KeptFromOldRange(const void* control, const std::weak_ptr<bool>& alive, double min, double max, double step,
                          double value);
    bool IsKeptFromOldRange(const void* control) const;
    // A scalar wheel keeps a value set by program beyond its bounds (only what the user
    // types is pulled in): true while `value` is one a program step set.
    bool SetByProgram(const void* control, const std::weak_ptr<bool>& alive, double value);

    std::set<std::string> _skipped;
    std::map<const void*, Kept<Seen>> _seen;
    struct ProgramValue
    {
        double value;
        bool byProgram;
    };
    std::map<const void*, Kept<ProgramValue>> _programValues;
    bool _byUser = true; // the step being checked
    std::map<const void*, Kept<double>> _before;              // values at the start of the step
    std::map<const void*, Kept<unsigned long>> _reportedState; // check buttons: last reported state
};
