#pragma once
// The application of an interactive session: the idle loop (ZELApplication) and the busy
// cursor.
//
// The busy cursor says that the application is working and not listening: it shows from
// the first SetBusyCursor(1) and ends when as many SetBusyCursor(0) have followed, or, at
// the latest, at the end of the next idle pass, that is when the application is back in
// its event loop with nothing to do. So a caller that only sets it (as the colour editor
// does when it opens) never leaves the cursor stuck. While a blocking window asks the user
// something, the normal cursor shows over it.
#include "ZELApplication_export.h"
#include "ZELApplication.h"

class ZELAPPLICATION_EXPORT ZELInteractiveApplication : public ZELApplication
{
public:
    explicit ZELInteractiveApplication(const ZELString& name);
    ~ZELInteractiveApplication() override;

    // busy != 0 counts up (the cursor shows from 0 to 1), 0 counts down (never below 0;
    // the cursor ends at 0).
    void SetBusyCursor(int busy = 1);
    int GetBusyCursorCount() const { return _busy; }
    // True while the busy cursor is shown (a Qt application exists and the count is above 0).
    bool IsBusyCursorShown() const { return _shown; }

    // Shows the normal cursor for the duration of a blocking window; nests.
    void SuspendBusyCursor();
    void ResumeBusyCursor();

protected:
    void EndOfIdlePass() override;
    bool NeedsIdlePass() const override { return _busy > 0; }

private:
    void ShowCursor(bool shown);

    int _busy = 0;
    int _suspended = 0;
    bool _shown = false;
    bool _arrowPushed = false;
};
