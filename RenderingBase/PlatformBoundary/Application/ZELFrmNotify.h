#pragma once
// The notify window of the application frame: a ZELDlgNotify made with the main window as
// parent (ZELApplicationFrame::GetFrame()->GetMainWindow()), typically
//
//     auto* n = new ZELFrmNotify(frame->GetMainWindow(), "errNotify", ZELDlgNfyError | ZELDlgWndBtnOK);
//     n->DisplayBlocked(message, title);
//     n->RequestDelayedDestruction();
#include "ZELApplication_export.h"
#include "ZELDlgNotify.h"

class ZELAPPLICATION_EXPORT ZELFrmNotify : public ZELDlgNotify
{
public:
    ZELFrmNotify(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELFrmNotify() override;

    const char* GetResourceFilename(int level) const override;
};
