#pragma once
// A colour of the widget framework: red, green, blue and alpha bytes, or "the view's
// own colour" (no colour set). A control that is asked for a colour it was never given
// answers with the colour its view shows, so a caller can change one component of it.
#include "ZELWidgets_export.h"
class ZELWIDGETS_EXPORT ZELVidColor
{
public:
    // No colour: the view keeps the colour of its style.
    ZELVidColor() = default;
    ZELVidColor(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : _red(red), _green(green), _blue(blue), _alpha(alpha), _set(true)
    {
    }

    bool IsSet() const { return _set; }
    unsigned char GetRed() const { return _red; }
    unsigned char GetGreen() const { return _green; }
    unsigned char GetBlue() const { return _blue; }
    unsigned char GetAlpha() const { return _alpha; }
    // Changing a component of "no colour" makes it an opaque black with that component.
    void SetRed(unsigned char v) { _red = v; _set = true; }
    void SetGreen(unsigned char v) { _green = v; _set = true; }
    void SetBlue(unsigned char v) { _blue = v; _set = true; }
    void SetAlpha(unsigned char v) { _alpha = v; _set = true; }

    friend bool operator==(const ZELVidColor& a, const ZELVidColor& b)
    {
        if (a._set != b._set)
            return false;
        return !a._set
            || (a._red == b._red && a._green == b._green && a._blue == b._blue && a._alpha == b._alpha);
    }

private:
    unsigned char _red = 0, _green = 0, _blue = 0, _alpha = 255;
    bool _set = false;
};
