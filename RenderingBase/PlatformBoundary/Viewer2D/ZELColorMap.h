#pragma once
// A viewer's colour map: 256 RGB entries that primitives name by index (a graphic
// attribute set with a colour-map index). Changing an entry changes every primitive that
// names it at the next drawing.
//
// Entries a new viewer starts with (everything else is black):
//   0    highlight (255, 255, 255)   the graphic controls' lit bevel edges
//   1    shadow    (128, 128, 128)   their shaded bevel edges
//   2    face      (212, 208, 200)   their faces
//   249  mark      (255, 0, 0)       a mark that must stand out on the face colour (the
//                                    thumb wheel's zero ridge)
//   253  default   (0, 0, 0)         the default attribute set: texts and lines drawn
//                                    without a colour of their own
#include "ZELViewer2D_export.h"
#include "ZELTypes.h"

#include <vector>

class ZELVIEWER2D_EXPORT ZELColorMap
{
public:
    static constexpr int Size = 256;
    static constexpr int Highlight = 0;
    static constexpr int Shadow = 1;
    static constexpr int Face = 2;
    static constexpr int Mark = 249;
    static constexpr int Default = 253;

    ZELColorMap();

    // Components 0 … 255; values outside are clamped. An index outside 0 … 255 is
    // refused (E_INVALIDARG, no effect).
    HRESULT SetColor(int index, int red, int green, int blue);
    // E_INVALIDARG (and black) for an index outside 0 … 255.
    HRESULT GetColor(int index, int& red, int& green, int& blue) const;
    // 0xffRRGGBB; opaque black for a bad index.
    unsigned int GetRgb(int index) const;

    // Counts every change, so that cached drawings can tell they are stale.
    unsigned long GetChangeCount() const { return _changes; }

private:
    // Only the entries that are not black, in the order they were first set: a control
    // names a handful, and every viewer keeps its own map.
    struct Entry
    {
        int index;
        unsigned int rgb;
    };
    std::vector<Entry> _entries;
    unsigned long _changes = 0;
};
