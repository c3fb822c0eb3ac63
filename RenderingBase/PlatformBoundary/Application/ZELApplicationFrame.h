#pragma once
// The application's frame: the one main window of an interactive session, which parents
// the modal and blocking windows of the controls.
//
// There is no frame until the program makes one (the gallery does; tests that need a
// main window make their own); GetFrame() is null until then and again after the frame is
// destroyed. Only the first frame made is the frame; a second one while it exists is
// refused with a host trace line and has no main window.
//
// The main window is a dialog (ZELDlgDialog, no buttons) named "MainWindow", hidden until
// the program shows it; the frame owns it and destroys it, with everything parented to it.
#include "ZELApplication_export.h"
#include "ZELString.h"
#include "ZELUnicodeString.h"

class ZELDialog;
class ZELDlgDialog;

class ZELAPPLICATION_EXPORT ZELApplicationFrame
{
public:
    explicit ZELApplicationFrame(const ZELUnicodeString& title = ZELUnicodeString());
    ~ZELApplicationFrame();
    ZELApplicationFrame(const ZELApplicationFrame&) = delete;
    ZELApplicationFrame& operator=(const ZELApplicationFrame&) = delete;

    static ZELApplicationFrame* GetFrame();

    // The main window; null only for a refused second frame.
    ZELDialog* GetMainWindow() const;

private:
    ZELDlgDialog* _mainWindow = nullptr;
};
