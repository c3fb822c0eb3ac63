#pragma once
// A graphic button (ZELRbaButton) that toggles between checked (sunken, ZELRbaButtonDown)
// and unchecked (raised, ZELRbaButtonUp) at each press, so that the user sees the new
// state while still holding the mouse button, and reports at each release with its
// modify notification, sent to its father. The listener reads GetState().
//
// The second press of a double click counts as a release: it reports again without
// toggling. A new check button is unchecked.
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
    void BeginManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;
    void EndManipulateCB(ZELCommand* command, ZELNotification* notification, void* data) override;

private:
    ZELNotification* _modifyNotification = nullptr;
};
