#include "ZELRbaControlColors.h"

#include "ZEL2DViewer.h"
#include "ZELColorMap.h"
#include "ZELSysColor.h"

namespace {

void Split(unsigned long color, int (&rgb)[3])
{
    rgb[0] = static_cast<int>(ZELSysColorRed(color));
    rgb[1] = static_cast<int>(ZELSysColorGreen(color));
    rgb[2] = static_cast<int>(ZELSysColorBlue(color));
}

ZELRbaControlColors Read()
{
    ZELRbaControlColors colors{};
    Split(GetSysColor(ZELSysColorButtonFace), colors.face);
    Split(GetSysColor(ZELSysColorButtonShadow), colors.shadow);
    Split(GetSysColor(ZELSysColorButtonHighlight), colors.highlight);
    return colors;
}

} // namespace

const ZELRbaControlColors& ZELRbaControlColors::Get()
{
    // Read when the first control asks, not while the library is loaded: the colours come
    // from the configuration, whose files may be anything, and before main nothing could
    // report a bad one (the trace sinks are not set up) or survive a fault in reading it.
    // Controls made later all draw with the colours of that moment, even if the
    // configuration changes afterwards.
    static const ZELRbaControlColors colors = Read();
    return colors;
}

void ZELRbaControlColors::ApplyTo(ZEL2DViewer* viewer) const
{
    if (!viewer)
        return;
    ZELColorMap* map = viewer->GetZELColormap();
    map->SetColor(ZELColorMap::Highlight, highlight[0], highlight[1], highlight[2]);
    map->SetColor(ZELColorMap::Shadow, shadow[0], shadow[1], shadow[2]);
    map->SetColor(ZELColorMap::Face, face[0], face[1], face[2]);
    viewer->SetBackgroundColor(face[0] / 255.0f, face[1] / 255.0f, face[2] / 255.0f, 1.0f);
}
