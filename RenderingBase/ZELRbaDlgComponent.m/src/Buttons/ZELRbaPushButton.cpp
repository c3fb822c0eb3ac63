/*
 * Shows a press as a lowered bevel and reports it on release: the button is raised first, then the
 * father receives the activate notification. A cancelled press raises it and sends nothing.
 */
#include "ZELRbaPushButton.h"

#include "ZELDlgPushBActivateNotification.h"
#include "ZELDlgPushBRepetitiveNotification.h"

ZELRbaPushButton::ZELRbaPushButton(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                                   ZELUInt64 style)
    : ZELRbaButton(parent, name, width, height, style)
{
    // The base constructor keeps only the flat bit of the style, so the repeat bit is added here.
    _style |= style & ZELRbaPushButtonRepeatStyle;
    _activateNotification = new ZELDlgPushBActivateNotification;
    _repetitiveNotification = new ZELDlgPushBRepetitiveNotification;
}

ZELRbaPushButton::~ZELRbaPushButton()
{
    _activateNotification->Release();
    _activateNotification = nullptr;
    _repetitiveNotification->Release();
    _repetitiveNotification = nullptr;
}

void ZELRbaPushButton::BeginManipulateCB(ZELCommand*, ZELNotification*, void*)
{
    SetButtonDown();
}

// The base also routes a double click's edit here, which activates without a press before it.
void ZELRbaPushButton::EndManipulateCB(ZELCommand*, ZELNotification*, void*)
{
    SetButtonUp();
    SendNotification(GetFather(), _activateNotification);
}

void ZELRbaPushButton::CancelManipulateCB(ZELCommand*, ZELNotification*, void*)
{
    SetButtonUp();
}
