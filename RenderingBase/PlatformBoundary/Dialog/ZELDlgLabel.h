#pragma once
// The toolkit's label: a Qt label showing the title (from the parent's catalogs or
// SetTitle). It sends no notification. Style bits are kept in GetStyle without effect.
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"

class QLabel;

class ZELDIALOG_EXPORT ZELDlgLabel : public ZELDlgControl
{
public:
    ZELDlgLabel(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgLabel() override;

    QLabel* GetLabel() const;
    const char* GetResourceFilename(int level) const override;

protected:
    void TitleChanged() override;
};
