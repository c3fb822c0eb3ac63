#include "ZELRbaCheckButton.h"

#include "ZELDlgChkBModifyNotification.h"
#include "ZELManipulator.h"
#include "ZELNotification.h"

ZELRbaCheckButton::ZELRbaCheckButton(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                                     ZELUInt64 style)
    : ZELRbaButton(parent, name, width, height, style)
{
    _modifyNotification = new ZELDlgChkBModifyNotification;
}

ZELRbaCheckButton::~ZELRbaCheckButton()
{
    _modifyNotification->Release();
    _modifyNotification = nullptr;
}

void ZELRbaCheckButton::SetState(unsigned long state, int notify)
{
    if (state == _state)
        return;
    if (state == ZELRbaButtonDown)
        SetButtonDown();
    else if (state == ZELRbaButtonUp)
        SetButtonUp();
    if (notify && _state == state)
        SendNotification(GetFather(), _modifyNotification);
}

unsigned long ZELRbaCheckButton::GetState() const
{
    return _state;
}

void ZELRbaCheckButton::BeginManipulateCB(ZELCommand* command, ZELNotification* notification, void* data)
{
    ZELRbaButton::BeginManipulateCB(command, notification, data);
    // Toggled at the press, so that the user sees the new state while still holding the
    // mouse button; it is reported at the release.
    _stateAtPress = _state;
    Toggle();
}

void ZELRbaCheckButton::EndManipulateCB(ZELCommand* command, ZELNotification* notification, void* data)
{
    ZELRbaButton::EndManipulateCB(command, notification, data);
    // The second press of a double click comes as an edit, without a press or a release
    // of its own: it is a whole click, toggled and reported here.
    if (notification && notification->IsAKindOf(ZELManipulator::GetZELEdit()))
        Toggle();
    SendNotification(GetFather(), _modifyNotification);
}

void ZELRbaCheckButton::CancelManipulateCB(ZELCommand* command, ZELNotification* notification, void* data)
{
    ZELRbaButton::CancelManipulateCB(command, notification, data);
    if (_state == _stateAtPress)
        return;
    if (_stateAtPress == ZELRbaButtonDown)
        SetButtonDown();
    else
        SetButtonUp();
}

void ZELRbaCheckButton::Toggle()
{
    if (_state == ZELRbaButtonDown)
        SetButtonUp();
    else
        SetButtonDown();
}
