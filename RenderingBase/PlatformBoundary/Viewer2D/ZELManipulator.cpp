/*
 * Turns each step of a mouse gesture into a notification to the father command. A step first
 * tracks the pointer, then fills the notification object kept for its kind, then delivers it.
 * Delivery runs callbacks that may destroy the manipulator, so state is updated beforehand and
 * members are left alone afterwards unless Deliver returned true. The last filled position is kept
 * for a cancel, which comes without a gesture.
 */
#include "ZELManipulator.h"
#include "ZEL2DGesture.h"
#include "ZELActivateNotification.h"
#include "ZELBeginManipulateNotification.h"
#include "ZELCancelManipulateNotification.h"
#include "ZELEditNotification.h"
#include "ZELEndManipulateNotification.h"
#include "ZELManipulateNotification.h"
#include "ZELRepPath.h"

const char* ZELManipulator::GetZELBeginManipulate()
{
    return ZELBeginManipulateNotification::ClassName();
}

const char* ZELManipulator::GetZELManipulate()
{
    return ZELManipulateNotification::ClassName();
}

const char* ZELManipulator::GetZELEndManipulate()
{
    return ZELEndManipulateNotification::ClassName();
}

const char* ZELManipulator::GetZELEdit()
{
    return ZELEditNotification::ClassName();
}

const char* ZELManipulator::GetZELActivate()
{
    return ZELActivateNotification::ClassName();
}

const char* ZELManipulator::GetZELCancelManipulate()
{
    return ZELCancelManipulateNotification::ClassName();
}

ZELManipulator::ZELManipulator(ZELCommand* father, const ZELString& name) : ZELCommand(name, father)
{
}

ZELManipulator::~ZELManipulator()
{
    for (ZELManipulatorNotification*& n : _notifications) {
        if (!n)
            continue;
        // A receiver may still hold a reference: it must not reach this manipulator.
        n->SetManipulator(nullptr);
        // Gives up the manipulator's own reference; the object outlives it only while a receiver
        // holds another.
        n->Release();
        n = nullptr;
    }
}

ZELManipulatorNotification* ZELManipulator::NotificationOf(Step step)
{
    // Made at the first gesture that sends it: a panel holds many manipulators that are
    // never touched, and most never send an edit or an activation.
    ZELManipulatorNotification*& n = _notifications[int(step)];
    if (n)
        return n;
    switch (step) {
    case Step::Begin: n = new ZELBeginManipulateNotification; break;
    case Step::Manipulate: n = new ZELManipulateNotification; break;
    case Step::End: n = new ZELEndManipulateNotification; break;
    case Step::Edit: n = new ZELEditNotification; break;
    case Step::Activate: n = new ZELActivateNotification; break;
    case Step::Cancel: n = new ZELCancelManipulateNotification; break;
    }
    n->SetManipulator(this);
    return n;
}

void ZELManipulator::Destroy()
{
    delete this;
}

bool ZELManipulator::Send(Step step, const ZEL2DGesture& gesture)
{
    Fill(step, gesture);
    return Deliver(step);
}

void ZELManipulator::Fill(Step step, const ZEL2DGesture& gesture)
{
    ZELManipulatorNotification* n = NotificationOf(step);
    // The object is reused, so without a path the one from an earlier gesture must be overwritten.
    if (gesture.path)
        n->SetPickPath(*gesture.path);
    else
        n->SetPickPath(ZELRepPath());
    n->SetPoint(gesture.point);
    _lastPoint = gesture.point;
}

bool ZELManipulator::Deliver(Step step)
{
    // Copied before the callback runs: if that deletes this manipulator, only the local copy may
    // still be read. Without a father nothing is sent and the result is true.
    const std::shared_ptr<bool> alive = GetAliveToken();
    if (ZELCommand* father = GetFather())
        SendNotification(father, NotificationOf(step));
    return *alive;
}

void ZELManipulator::GestureBegin(const ZEL2DGesture& gesture)
{
    // Set before the delivery, so that a cancel arriving from within the begin callback is still
    // sent.
    _manipulating = true;
    Track(gesture);
    Send(Step::Begin, gesture);
}

void ZELManipulator::GestureMove(const ZEL2DGesture& gesture)
{
    Track(gesture);
    Send(Step::Manipulate, gesture);
}

void ZELManipulator::GestureEnd(const ZEL2DGesture& gesture, bool click)
{
    // Cleared before the delivery, so that a cancel arriving from within the end callback sends
    // nothing and the begin keeps a single close.
    _manipulating = false;
    Track(gesture);
    Fill(Step::End, gesture);
    if (click)
        Fill(Step::Activate, gesture);
    // The activation is dropped when the end callback destroyed this manipulator.
    if (Deliver(Step::End) && click)
        Deliver(Step::Activate);
}

void ZELManipulator::GestureEdit(const ZEL2DGesture& gesture)
{
    Track(gesture);
    Send(Step::Edit, gesture);
}

void ZELManipulator::GestureCancel()
{
    // Also holds after a double click, since GestureEdit never sets the flag: dropping it sends no
    // cancel.
    if (!_manipulating)
        return;
    _manipulating = false;
    // The pointer stays where the last step left it (Track is not called): a receiver
    // that ends the gesture as at a release reads that position.
    ZELManipulatorNotification* n = NotificationOf(Step::Cancel);
    n->SetPickPath(ZELRepPath());
    n->SetPoint(_lastPoint);
    Deliver(Step::Cancel);
}
