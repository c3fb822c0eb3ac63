#include "ZELColorEditorPanel.h"
#include "ZELCallbackManager.h"
#include "ZELColorConversions.h"
#include "ZELColorEditorNotification.h"

#include "QRNSysTrace.h"

#include <algorithm>
#include <cmath>

ZELColorEditorPanel::ZELColorEditorPanel(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELColorEditorDialog(parent, name, style | ZELDlgWndBtnOK | ZELDlgWndBtnApply | ZELDlgWndBtnCancel),
      _notification(ZELRef<ZELNotification>::Adopt(new ZELColorEditorNotification))
{
    SetColor(1.0f, 1.0f, 1.0f);
}

ZELColorEditorPanel::~ZELColorEditorPanel() = default;

const char* ZELColorEditorPanel::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELColorEditorPanel" : ZELColorEditorDialog::GetResourceFilename(level - 1);
}

void ZELColorEditorPanel::SetSelectedColor(int red, int green, int blue)
{
    int c[3] = {red, green, blue};
    for (int& v : c) {
        if (v < 0 || v > 255) {
            ZELHostTrace().Warning("ZELColorEditorPanel::SetSelectedColor: component %d is outside 0 … 255; clamped", v);
            v = std::clamp(v, 0, 255);
        }
    }
    std::copy(c, c + 3, _given);
    _unchanged = true;
    SetColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
}

void ZELColorEditorPanel::GetSelectedColor(int& red, int& green, int& blue, int& hue, int& saturation,
                                           int& lightness) const
{
    float r = 0, g = 0, b = 0;
    GetColor(r, g, b);
    if (_unchanged) {
        red = _given[0];
        green = _given[1];
        blue = _given[2];
    } else {
        red = static_cast<int>(std::lround(r * 255.0f));
        green = static_cast<int>(std::lround(g * 255.0f));
        blue = static_cast<int>(std::lround(b * 255.0f));
    }
    float h = 0, s = 0, l = 0;
    ConvertFloatRGBToFloatHSL(red / 255.0f, green / 255.0f, blue / 255.0f, &h, &s, &l);
    hue = static_cast<int>(std::lround(h * HSLScale)) % HSLScale;
    saturation = static_cast<int>(std::lround(s * HSLScale));
    lightness = static_cast<int>(std::lround(l * HSLScale));
}

void ZELColorEditorPanel::UserChoseColor()
{
    _unchanged = false;
    ZELRef<ZELNotification> hold(_notification.get());
    GetCallbackManager()->DispatchCallbacks(COLOR_CHANGED(), hold.get(), this);
}
