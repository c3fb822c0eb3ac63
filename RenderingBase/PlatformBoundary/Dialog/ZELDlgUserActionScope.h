#pragma once
// Marks a call that comes from a Qt view's own event handling (a signal of a button, a key
// in a text field, a mouse event): the user's action reaching the host. A listener of the
// notification that follows may destroy the control (a panel rebuilding its rows), and with
// it the very Qt widget whose event is still being handled; while a scope is open, a
// dialog object or a widget that goes hides its view and leaves its deletion to the event
// loop (QObject::deleteLater) instead of pulling the ground from under Qt's code.
//
// Programs without an event loop (tests, tools) flush those deletions with
// QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); every idle pass of
// the application does it too (ZELApplication::RunIdlePass).
#include "ZELDialog_export.h"

class QWidget;

class ZELDIALOG_EXPORT ZELDlgUserActionScope
{
public:
    ZELDlgUserActionScope() { ++Depth(); }
    ~ZELDlgUserActionScope() { --Depth(); }
    ZELDlgUserActionScope(const ZELDlgUserActionScope&) = delete;
    ZELDlgUserActionScope& operator=(const ZELDlgUserActionScope&) = delete;

    static bool IsActive() { return Depth() > 0; }

    // Deletes `view` now, or, inside a user action, hides it, takes it out of its parent
    // widget and deletes it later. A widget inside the widget of an owner that holds a
    // ChildrenFirst may be left in place instead, to go with that owner (see there).
    static void DeleteView(QWidget* view);

    // Held by an owner while it destroys its children, and their widgets, before its own
    // widget `view`, which it then deletes through DeleteView. Meanwhile the children's
    // widgets are not repainted. The toolkit finds a widget that leaves its parent by a
    // search of the parent's child list from the front, and children go last made first,
    // from the back: one by one, the widgets of many children would cost a search of the
    // whole list each. So a child's widget among many siblings stays where it is, detached
    // from its child, until the owner's children are all gone; then those widgets go
    // first made first, each found at once. Inside a user action every widget inside
    // `view` stays and goes with it, through the event loop. The children themselves are
    // destroyed, and notify, in the same order as ever.
    class ZELDIALOG_EXPORT ChildrenFirst
    {
    public:
        explicit ChildrenFirst(QWidget* view);
        ~ChildrenFirst();
        ChildrenFirst(const ChildrenFirst&) = delete;
        ChildrenFirst& operator=(const ChildrenFirst&) = delete;

    private:
        bool _held = false;
    };

private:
    static int& Depth();
};
