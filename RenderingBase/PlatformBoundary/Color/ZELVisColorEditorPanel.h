#pragma once
// The colour editor of the colour manager (ZELColorManager.h): a non-modal dialog on Qt's
// colour dialog (ZELColorEditorDialog.h) with OK and Cancel, which starts from the colour
// manager's current colour and hands every colour the user picks to the manager
// (ZELColorManager::ChooseColor), which publishes it with NEW_COLOR_CHANGED.
//
// The panel decides nothing on its buttons: its OK and Cancel notifications and its
// window-close notification go to its listeners (usually the control that opened it),
// which keep or restore their colour and request the panel's delayed destruction.
// Texts: catalog "ZELVisColorEditorPanel", keys "<name>.Title" ….
#include "ZELColor_export.h"
#include "ZELColorEditorDialog.h"

class ZELCOLOR_EXPORT ZELVisColorEditorPanel : public ZELColorEditorDialog
{
public:
    // Parent dialog, name, style word (the OK and Cancel buttons are always added).
    ZELVisColorEditorPanel(ZELDialog* parent, const ZELString& name, ZELUInt64 style);
    ~ZELVisColorEditorPanel() override;

    const char* GetResourceFilename(int level) const override;

protected:
    void UserChoseColor() override;
};
