#pragma once
// Makes product-data choosers. Reference counted; ZELPLMUIBasicServices gives the
// platform's factory.
#include "ZELProductDataUI_export.h"
#include "ZELBaseUnknown.h"
#include "ZELString.h"
#include "ZELTypes.h"

class ZELDialog;
class ZELIPLMChooser;

class ZELPRODUCTDATAUI_EXPORT ZELIPLMChooserFactory : public ZELBaseUnknown
{
public:
    // A new chooser (one reference for the caller) whose window is a dialog named `name`
    // over `parent` (which owns the window, as every dialog's parent does); E_FAIL and
    // null when it cannot be made.
    virtual HRESULT CreateChooser(ZELDialog* parent, const ZELString& name, ZELIPLMChooser*& chooser) = 0;

protected:
    ~ZELIPLMChooserFactory() override = default;
};
