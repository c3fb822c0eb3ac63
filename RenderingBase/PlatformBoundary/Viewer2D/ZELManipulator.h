#pragma once
// Base of indicators and manipulators: commands that turn the mouse gestures that a
// viewer's dispatcher gives them into notifications to their father.
//
// Notifications, named by class (register with AddAnalyseNotificationCB(sender, name, ...)):
//   GetZELBeginManipulate()  a button went down (the gesture begins)
//   GetZELManipulate()       the pointer moved with the button held (once per move)
//   GetZELEndManipulate()    the button was released
//   GetZELActivate()         after the end, when the release was a click (the pointer
//                            stayed within ClickTolerance pixels of the press)
//   GetZELEdit()             a double click: sent instead of the second press; the
//                            release that follows it sends nothing
//   GetZELCancelManipulate() the gesture ended without a release: the viewer dropped it
//                            (it or a parent was disabled or hidden, a modal window
//                            opened, the window lost the mouse, the viewer went away).
//                            It carries the last pointer position, where the gesture
//                            stands; nothing more of that gesture follows.
// So a click sends begin, end, activate; a double click sends begin, end, activate, edit;
// a dropped drag sends begin, manipulate ..., cancel. Every begin is followed by exactly
// one end or cancel.
// All are ZELManipulatorNotification objects carrying the gesture's pick path and the
// pointer; each manipulator keeps one object per kind and sends it every time.
//
// A manipulator's father receives its notifications, and takes part in the command tree
// like any command. Destroy() ends a manipulator (the destructor is not public); a
// callback may destroy the manipulator that called it.
#include "ZELViewer2D_export.h"
#include "ZELCommand.h"
#include "ZELMathPoint2D.h"

class ZELManipulatorNotification;
struct ZEL2DGesture;

class ZELVIEWER2D_EXPORT ZELManipulator : public ZELCommand
{
public:
    // Largest distance in device pixels between a press and its release that still makes
    // a click.
    static constexpr double ClickTolerance = 2.0;

    static const char* GetZELBeginManipulate();
    static const char* GetZELManipulate();
    static const char* GetZELEndManipulate();
    static const char* GetZELEdit();
    static const char* GetZELActivate();
    static const char* GetZELCancelManipulate();

    void Destroy();

    // True while a gesture given by a viewer is going on.
    bool IsManipulating() const { return _manipulating; }

protected:
    enum class Step { Begin, Manipulate, End, Edit, Activate, Cancel };

    ZELManipulator(ZELCommand* father, const ZELString& name);
    ~ZELManipulator() override;

    // Fills the notification of `step` from the gesture and sends it to the father.
    // False when this manipulator was destroyed while it was delivered.
    bool Send(Step step, const ZEL2DGesture& gesture);
    // The two halves of Send: a gesture's data may be gone once a delivery has run
    // (the viewer may be destroyed by a callback), so what a step sends after another
    // is filled before either is delivered.
    void Fill(Step step, const ZEL2DGesture& gesture);
    bool Deliver(Step step);

    // The dispatcher's calls. Each keeps the pointer (Track) and sends the step's
    // notifications; a subclass adds its own behaviour around them.
    virtual void Track(const ZEL2DGesture& gesture) = 0;
    virtual void GestureBegin(const ZEL2DGesture& gesture);
    virtual void GestureMove(const ZEL2DGesture& gesture);
    virtual void GestureEnd(const ZEL2DGesture& gesture, bool click);
    virtual void GestureEdit(const ZEL2DGesture& gesture);
    // The viewer dropped the gesture without an end: sends the cancel notification with
    // the last position.
    virtual void GestureCancel();

private:
    friend class ZEL2DViewer;
    // The notification of `step`, made when it is first needed.
    ZELManipulatorNotification* NotificationOf(Step step);

    ZELManipulatorNotification* _notifications[6] = {};
    ZELMathPoint2D _lastPoint;
    bool _manipulating = false;
};
