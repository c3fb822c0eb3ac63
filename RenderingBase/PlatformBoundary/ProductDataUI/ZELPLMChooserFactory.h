#pragma once
// The platform's chooser factory: makes ZELPLMChooser windows.
#include "ZELProductDataUI_export.h"
#include "ZELIPLMChooserFactory.h"

class ZELPRODUCTDATAUI_EXPORT ZELPLMChooserFactory final : public ZELIPLMChooserFactory
{
public:
    HRESULT CreateChooser(ZELDialog* parent, const ZELString& name, ZELIPLMChooser*& chooser) override;

    // Choosers made so far, for tests.
    int GetCreatedCount() const { return _created; }

private:
    ~ZELPLMChooserFactory() override = default;
    int _created = 0;
};
