#pragma once
// A graphic button (ZELRbaButton) that toggles between checked (sunken, ZELRbaButtonDown)
// and unchecked (raised, ZELRbaButtonUp) at each press, so that the user sees the new
// state while still holding the mouse button, and reports at each release with its
// modify notification, sent to its father. The listener reads GetState().
//
// A double click is two clicks: the second press (which the viewer reports as an edit,
// with no release after it) toggles again and reports at once, so the state and the
// reports always agree: two toggles, two reports. A press that the viewer drops before
// the release (the button or a parent disabled or hidden, a modal window, the mouse
// lost) puts the state back to what it was before the press and reports nothing. A new
// check button is unchecked.
#include "ZELRbaDlgComponent_export.h"
#include "ZELRbaButton.h"

class ZELRBADLGCOMPONENT_EXPORT ZELRbaCheckButton : public ZELRbaButton
{
public:
    // As ZELRbaButton's.
    ZELRbaCheckButton(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                      ZELUInt64 style);
    ~ZELRbaCheckButton() override;

    // ZELRbaButtonDown or ZELRbaButtonUp. A state equal to the current one changes
    // nothing (no redraw, no notification); any other value is ignored. With `notify`
    // non-zero a change is reported with the modify notification.
    virtual void SetState(unsigned long state, int notify);
    virtual unsigned long GetState() const;

    // The object this button sends, so that listeners can recognise it.
    ZELNotification* GetChkBModifyNotification() const { return _modifyNotification; }

protected:
    ZEL2DAccessibleDescription::Role AccessibleRole() const override { return ZEL2DAccessibleDescription::Role::CheckBox; }
    void BeginManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;
    void EndManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;
    void CancelManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;

private:
    void Toggle();

    ZELNotification* _modifyNotification = nullptr;
    // The state when the press began, given back when the press is dropped.
    unsigned long _stateAtPress = ZELRbaButtonUp;
};
