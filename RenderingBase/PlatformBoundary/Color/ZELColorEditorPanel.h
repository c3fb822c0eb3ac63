#pragma once
// A colour editor for one colour given in bytes: a non-modal dialog on Qt's colour dialog
// (ZELColorEditorDialog.h) with OK, Apply and Cancel, which a control opens on a colour,
// reads back when the user presses Apply or OK, and destroys itself (delayed) when it is
// done.
//
// SetSelectedColor gives the colour as red, green, blue bytes 0 … 255 (values outside
// are clamped, with a host trace line). GetSelectedColor reads the colour shown as bytes
// and as HSL on the editor's scale 0 … 240 (hue 240 is red again and reads 0), each
// rounded to the nearest; a colour that the user has not changed reads back exactly as
// it was given.
//
// Every colour the user picks is published, while the panel is open, with the event
// COLOR_CHANGED() on the panel's own callback manager (ZELEventSubscriber::AddCallback on
// the panel); the notification carries nothing: read GetSelectedColor.
// Texts: catalog "ZELColorEditorPanel", keys "<name>.Title" ….
#include "ZELColor_export.h"
#include "ZELColorEditorDialog.h"
#include "ZELNotification.h"

class ZELCOLOR_EXPORT ZELColorEditorPanel : public ZELColorEditorDialog
{
public:
    // The HSL scale of GetSelectedColor.
    static constexpr int HSLScale = 240;

    static const char* COLOR_CHANGED() { return "COLOR_CHANGED"; }

    // Parent dialog, name, style word (OK, Apply and Cancel are always added).
    ZELColorEditorPanel(ZELDialog* parent, const ZELString& name, ZELUInt64 style);
    ~ZELColorEditorPanel() override;

    void SetSelectedColor(int red, int green, int blue);
    void GetSelectedColor(int& red, int& green, int& blue, int& hue, int& saturation, int& lightness) const;

    ZELNotification* GetColorChangedNotification() const { return _notification.get(); }
    const char* GetResourceFilename(int level) const override;

protected:
    void UserChoseColor() override;

private:
    // The bytes given by SetSelectedColor while the colour shown is still theirs.
    int _given[3] = {255, 255, 255};
    bool _unchanged = true;
    ZELRef<ZELNotification> _notification;
};
