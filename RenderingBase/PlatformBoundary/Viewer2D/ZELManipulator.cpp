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
    _notifications[int(Step::Begin)] = new ZELBeginManipulateNotification;
    _notifications[int(Step::Manipulate)] = new ZELManipulateNotification;
    _notifications[int(Step::End)] = new ZELEndManipulateNotification;
    _notifications[int(Step::Edit)] = new ZELEditNotification;
    _notifications[int(Step::Activate)] = new ZELActivateNotification;
    _notifications[int(Step::Cancel)] = new ZELCancelManipulateNotification;
    for (ZELManipulatorNotification* n : _notifications)
        n->SetManipulator(this);
}

ZELManipulator::~ZELManipulator()
{
    for (ZELManipulatorNotification*& n : _notifications) {
        // A receiver may still hold a reference: it must not reach this manipulator.
        n->SetManipulator(nullptr);
        n->Release();
        n = nullptr;
    }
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
    ZELManipulatorNotification* n = _notifications[int(step)];
    if (gesture.path)
        n->SetPickPath(*gesture.path);
    else
        n->SetPickPath(ZELRepPath());
    n->SetPoint(gesture.point);
    _lastPoint = gesture.point;
}

bool ZELManipulator::Deliver(Step step)
{
    const std::shared_ptr<bool> alive = GetAliveToken();
    if (ZELCommand* father = GetFather())
        SendNotification(father, _notifications[int(step)]);
    return *alive;
}

void ZELManipulator::GestureBegin(const ZEL2DGesture& gesture)
{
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
    _manipulating = false;
    Track(gesture);
    Fill(Step::End, gesture);
    if (click)
        Fill(Step::Activate, gesture);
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
    if (!_manipulating)
        return;
    _manipulating = false;
    // The pointer stays where the last step left it (Track is not called): a receiver
    // that ends the gesture as at a release reads that position.
    ZELManipulatorNotification* n = _notifications[int(Step::Cancel)];
    n->SetPickPath(ZELRepPath());
    n->SetPoint(_lastPoint);
    Deliver(Step::Cancel);
}
