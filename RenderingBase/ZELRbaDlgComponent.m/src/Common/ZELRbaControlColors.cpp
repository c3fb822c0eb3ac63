#include "ZELRbaControlColors.h"

#include "ZEL2DViewer.h"
#include "ZELColorMap.h"
#include "ZELSysColor.h"

#include <QGuiApplication>
#include <QPalette>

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

qint64 PaletteKey()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette().cacheKey() : 0;
}

// Read when the first control asks, not while the library is loaded: the colours come
// from the configuration, whose files may be anything, and before main nothing could
// report a bad one (the trace sinks are not set up) or survive a fault in reading it.
// Controls made later all draw with the colours of that moment, until the application's
// palette changes (the colours may come from it): then they are read again.
const ZELRbaControlColors& Current()
{
    static qint64 key = PaletteKey();
    static ZELRbaControlColors colors = Read();
    if (const qint64 now = PaletteKey(); now != key) {
        key = now;
        colors = Read();
    }
    return colors;
}

void SetEntries(ZEL2DViewer* viewer, const ZELRbaControlColors& c)
{
    ZELColorMap* map = viewer->GetZELColormap();
    map->SetColor(ZELColorMap::Highlight, c.highlight[0], c.highlight[1], c.highlight[2]);
    map->SetColor(ZELColorMap::Shadow, c.shadow[0], c.shadow[1], c.shadow[2]);
    map->SetColor(ZELColorMap::Face, c.face[0], c.face[1], c.face[2]);
}

void SetBackground(ZEL2DViewer* viewer, const int (&face)[3])
{
    viewer->SetBackgroundColor(face[0] / 255.0f, face[1] / 255.0f, face[2] / 255.0f, 1.0f);
}

bool IsBackground(const ZEL2DViewer* viewer, const int (&face)[3])
{
    float r = 0, g = 0, b = 0;
    viewer->GetBackgroundColor(r, g, b);
    return r == face[0] / 255.0f && g == face[1] / 255.0f && b == face[2] / 255.0f;
}

} // namespace

const ZELRbaControlColors& ZELRbaControlColors::Get()
{
    return Current();
}

void ZELRbaControlColors::ApplyTo(ZEL2DViewer* viewer) const
{
    if (!viewer)
        return;
    SetEntries(viewer, *this);
    SetBackground(viewer, face);
    viewer->SetPaletteListener([viewer] {
        // The face this viewer was drawn with, to tell an owner's background from it.
        int oldFace[3] = {0, 0, 0};
        viewer->GetZELColormap()->GetColor(ZELColorMap::Face, oldFace[0], oldFace[1], oldFace[2]);
        const bool faceBackground = IsBackground(viewer, oldFace);
        const ZELRbaControlColors& now = Get();
        SetEntries(viewer, now);
        if (faceBackground)
            SetBackground(viewer, now.face);
    });
}
