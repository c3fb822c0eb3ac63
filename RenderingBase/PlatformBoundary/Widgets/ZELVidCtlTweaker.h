#pragma once
// A control that edits a value whose look comes entirely from a style template: it draws
// nothing itself, and the widgets the style builds inside it are bound to its
// properties. Apart from its class, it is a plain control.
#include "ZELWidgets_export.h"
#include "ZELVidCtl.h"

class ZELWIDGETS_EXPORT ZELVidCtlTweaker : public ZELVidCtl
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlTweaker, ZELVidCtl)

public:
    ZELVidCtlTweaker();
    ZELVidCtlTweaker(ZELCommand* parent, const ZELString& name);

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidCtlTweaker() override;
};
