/*
 * Keeps a sparse colour table as a short list searched by index, in which an index without an
 * entry reads as opaque black.
 */
#include "ZELColorMap.h"
#include "ZELViewer2DLog.h"

#include <algorithm>

namespace {
unsigned int Pack(int r, int g, int b)
{
    return 0xff000000u | (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
}
} // namespace

ZELColorMap::ZELColorMap()
    : _entries{{Highlight, Pack(255, 255, 255)}, {Shadow, Pack(128, 128, 128)}, {Face, Pack(212, 208, 200)},
               {Mark, Pack(255, 0, 0)}}
{
}

HRESULT ZELColorMap::SetColor(int index, int red, int green, int blue)
{
    if (index < 0 || index >= Size) {
        qCWarning(ZELViewer2DLog, "colour map: index %d refused, entries are 0 ... %d", index, Size - 1);
        return E_INVALIDARG;
    }
    // Clamping comes before the comparison, so (300, -5, 16) is treated as (255, 0, 16) and packs
    // to 0xffff0010.
    const unsigned int rgb = Pack(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    // An absent index compares as black, so setting black on it adds no entry and leaves the
    // change count alone.
    if (GetRgb(index) == rgb)
        return S_OK;
    ++_changes;
    for (Entry& e : _entries)
        if (e.index == index) {
            e.rgb = rgb;
            return S_OK;
        }
    _entries.push_back({index, rgb});
    return S_OK;
}

HRESULT ZELColorMap::GetColor(int index, int& red, int& green, int& blue) const
{
    const unsigned int rgb = GetRgb(index);
    red = int((rgb >> 16) & 0xff);
    green = int((rgb >> 8) & 0xff);
    blue = int(rgb & 0xff);
    // An index out of range has already given black here, since SetColor never stores one.
    return index >= 0 && index < Size ? S_OK : E_INVALIDARG;
}

unsigned int ZELColorMap::GetRgb(int index) const
{
    for (const Entry& e : _entries)
        if (e.index == index)
            return e.rgb;
    return Pack(0, 0, 0);
}
