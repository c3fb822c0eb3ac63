#include "ZELRbaControlColors.h"

#include "ZELColorMap.h"
#include "ZELSysColor.h"
#include "ZELViewer.h"

namespace {
ZELRbaRgb FromSysColor(unsigned long color)
{
    return ZELRbaRgb{static_cast<int>(ZELSysColorRed(color)), static_cast<int>(ZELSysColorGreen(color)),
                     static_cast<int>(ZELSysColorBlue(color))};
}
} // namespace

ZELRbaControlColors::ZELRbaControlColors()
    : face(FromSysColor(GetSysColor(ZELSysColorButtonFace))),
      shadow(FromSysColor(GetSysColor(ZELSysColorButtonShadow))),
      highlight(FromSysColor(GetSysColor(ZELSysColorButtonHighlight)))
{
}

const ZELRbaControlColors& ZELRbaControlColors::Get()
{
    static const ZELRbaControlColors colors;
    return colors;
}

void ZELRbaControlColors::Install(ZELViewer& viewer) const
{
    ZELColorMap* map = viewer.GetZELColormap();
    map->SetColor(ZELColorMap::Highlight, highlight.red, highlight.green, highlight.blue);
    map->SetColor(ZELColorMap::Shadow, shadow.red, shadow.green, shadow.blue);
    map->SetColor(ZELColorMap::Face, face.red, face.green, face.blue);
    viewer.SetBackgroundColor(face.red / 255.0f, face.green / 255.0f, face.blue / 255.0f, 1);
}
