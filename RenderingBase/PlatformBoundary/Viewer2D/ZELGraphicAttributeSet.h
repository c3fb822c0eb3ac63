#pragma once
// How a primitive is drawn: its colour, either a colour-map index of the viewer that
// draws it or an RGBA colour of its own, and its line thickness in pixels.
//
// Attribute sets are values: a representation keeps its own copy of the set given with
// each primitive, so the caller's set may be a temporary.
//
// The default set is colour-map entry 253 (ZELColorMap::Default), thickness 1.
// Bad values are normalised: an index outside 0 … 255 gives entry 253, components are
// clamped to 0 … 255, a thickness below 1 gives 1 (each with a warning on "zel.viewer2d").
#include "ZELViewer2D_export.h"
class ZELVIEWER2D_EXPORT ZELGraphicAttributeSet
{
public:
    ZELGraphicAttributeSet() = default;
    // Colour-map entry `colorIndex`, `thickness` pixels.
    explicit ZELGraphicAttributeSet(int colorIndex, int thickness = 1);
    // Colour red, green, blue, alpha (0 … 255; alpha 255 is opaque), `thickness` pixels.
    ZELGraphicAttributeSet(int red, int green, int blue, int alpha, int thickness = 1);

    void SetColor(int colorIndex);
    void SetColor(int red, int green, int blue, int alpha = 255);
    void SetThickness(int thickness);

    bool HasRGBA() const { return _rgba; }
    int GetColorIndex() const { return _index; } // meaningful when !HasRGBA()
    void GetRGBA(int& red, int& green, int& blue, int& alpha) const;
    int GetThickness() const { return _thickness; }

    friend bool operator==(const ZELGraphicAttributeSet& a, const ZELGraphicAttributeSet& b)
    {
        return a._rgba == b._rgba && a._index == b._index && a._r == b._r && a._g == b._g && a._b == b._b
            && a._a == b._a && a._thickness == b._thickness;
    }

private:
    bool _rgba = false;
    int _index = 253;
    unsigned char _r = 0, _g = 0, _b = 0, _a = 255;
    int _thickness = 1;
};
