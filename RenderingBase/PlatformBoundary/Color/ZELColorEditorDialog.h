#pragma once
// What both colour editor panels are: a non-modal dialog (ZELDlgDialog) that shows Qt's
// colour dialog embedded in its window, with the colour dialog's own buttons hidden and
// the toolkit dialog's buttons below it, and that holds the colour shown.
//
// The dialog's colour (0 … 1 per component) is the truth; the embedded QColorDialog is its
// view, brought in step with signals blocked. Each colour the user picks in the view
// (wheel, fields, basic colours, the screen picker) comes back through UserChoseColor,
// and so does SimulateUserChooseColor, a test's way of picking a colour as the user would.
// A colour set by program (SetColor) is never reported.
//
// The buttons are the toolkit dialog's (ZELDlgDialog.h): OK, Apply and Cancel send their
// notifications; closing the window hides it and sends the window-close notification.
#include "ZELColor_export.h"
#include "ZELDlgDialog.h"

class QColor;
class QColorDialog;

class ZELCOLOR_EXPORT ZELColorEditorDialog : public ZELDlgDialog
{
public:
    // The colour shown, components 0 … 1.
    void GetColor(float& red, float& green, float& blue) const;
    // Acting as the user: picks the colour in the embedded colour dialog. Components
    // outside 0 … 1 are clamped; a component that is not a number is refused (false).
    bool SimulateUserChooseColor(float red, float green, float blue);

    QColorDialog* GetColorDialog() const { return _picker; }

protected:
    ZELColorEditorDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style);
    ~ZELColorEditorDialog() override;

    // Shows the colour without reporting it. Components clamped to 0 … 1.
    void SetColor(float red, float green, float blue);
    // The user picked a colour that differs from the one shown; it is already stored.
    virtual void UserChoseColor() = 0;

private:
    void ViewColorChanged(const QColor& color);

    QColorDialog* _picker = nullptr;
    float _color[3] = {1.0f, 1.0f, 1.0f};
};
