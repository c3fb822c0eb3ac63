#include "ZELVisColorEditorPanel.h"
#include "ZELColorManager.h"

ZELVisColorEditorPanel::ZELVisColorEditorPanel(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELColorEditorDialog(parent, name, style | ZELDlgWndBtnOK | ZELDlgWndBtnCancel)
{
    float r = 1, g = 1, b = 1;
    ZELColorManager::GetColorManager()->GetCurrentColor(&r, &g, &b);
    SetColor(r, g, b);
}

ZELVisColorEditorPanel::~ZELVisColorEditorPanel() = default;

const char* ZELVisColorEditorPanel::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVisColorEditorPanel" : ZELColorEditorDialog::GetResourceFilename(level - 1);
}

void ZELVisColorEditorPanel::UserChoseColor()
{
    float r = 0, g = 0, b = 0;
    GetColor(r, g, b);
    ZELColorManager::GetColorManager()->ChooseColor(r, g, b, this);
}
