#include "ZELApplicationFrame.h"

#include "QRNSysTrace.h"
#include "ZELDlgDialog.h"

namespace {
ZELApplicationFrame*& FrameSlot()
{
    static ZELApplicationFrame* frame = nullptr;
    return frame;
}
} // namespace

ZELApplicationFrame::ZELApplicationFrame(const ZELUnicodeString& title)
{
    if (FrameSlot()) {
        ZELHostTrace().Error("a second application frame was made; it has no main window");
        return;
    }
    FrameSlot() = this;
    _mainWindow = new ZELDlgDialog(nullptr, "MainWindow", 0);
    _mainWindow->SetVisibility(ZELDlgHide);
    if (!title.IsEmpty())
        _mainWindow->SetTitle(title);
}

ZELApplicationFrame::~ZELApplicationFrame()
{
    if (FrameSlot() != this)
        return;
    // A main window whose delayed destruction was requested is still ours to destroy:
    // its destructor takes it off the pending list.
    delete _mainWindow;
    _mainWindow = nullptr;
    FrameSlot() = nullptr;
}

ZELApplicationFrame* ZELApplicationFrame::GetFrame() { return FrameSlot(); }

ZELDialog* ZELApplicationFrame::GetMainWindow() const { return _mainWindow; }
