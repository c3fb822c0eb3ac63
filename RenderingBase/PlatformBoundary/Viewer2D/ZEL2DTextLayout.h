#pragma once
// Lays out one line of text for the text primitives: the font at a pixel size, its
// metrics, and where an anchor code puts the text relative to its anchor point.
//
// Anchor codes: code = 3 x row + column. Columns: 0 left, 1 centre, 2 right. Rows: 0 the
// middle of the text, 1 its bottom (below the descenders), 2 its top (above the
// ascenders), 3 its baseline. So 1 is the centre, 4 the bottom centre, 7 the top centre.
// Codes outside 0 … 11 are read as 3 (bottom left).
//
// The anchor point names a pixel: the text's left, centre or right lies on that pixel's
// left edge, middle or right edge, its top on the pixel's top edge and its bottom (or
// baseline) on the pixel's bottom edge. A text anchored at the bottom of pixel row 3
// leaves rows 0 to 2 free below it.
//
// The font is DejaVu Sans (the family every build and test machine has), or the family
// given; its pixel size is the text height.
#include "ZELViewer2D_export.h"
#include "ZELUnicodeString.h"

#include <QFont>
#include <QString>

class ZELVIEWER2D_EXPORT ZEL2DTextLayout
{
public:
    static constexpr int DefaultAnchor = 3;

    explicit ZEL2DTextLayout(const ZELUnicodeString& text, const char* family = nullptr, bool bold = false,
                             bool italic = false, bool underline = false);

    const QString& GetText() const { return _text; }
    static int NormalizeAnchor(int anchor) { return anchor >= 0 && anchor <= 11 ? anchor : DefaultAnchor; }

    // The font and its metrics at `pixelSize` (kept for the last size asked). Without a GUI
    // application there are no fonts: the metrics are estimated and false is returned.
    bool Measure(int pixelSize, double& advance, double& ascent, double& descent) const;
    const QFont& GetFont(int pixelSize) const;
    // The text shortened in its middle with an ellipsis ("picture…018.bmp": the start and
    // the extension of a file name stay) so that at `pixelSize` it is at most `width` wide;
    // the text itself when it fits, empty when not even the ellipsis does. Without fonts the
    // estimated advance decides.
    QString Elided(int pixelSize, double width) const;

    // Offsets from the anchor point (in a y-down frame of the same units as the metrics)
    // to the text's left end and to its baseline, for `anchor`.
    static void Place(int anchor, double advance, double ascent, double descent, double& left, double& baseline);
    // Where the anchor point lies within its pixel (0, 0.5 or 1 pixel right and down).
    static void PixelOffset(int anchor, double& dx, double& dy);

    // Fonts beyond this many pixels are not useful in a control and cost much to rasterise.
    static constexpr double MaxPixelSize = 2000.0;

    // The text measured at a size and placed about its anchor (see Place).
    struct Placement
    {
        int pixelSize = 0;
        double advance = 0.0, ascent = 0.0, descent = 0.0;
        double left = 0.0, baseline = 0.0;
    };
    // The text at `size` pixels (held within MaxPixelSize, rounded to whole pixels) and
    // where `anchor` puts it. Returns what Measure returns; the placement is filled either
    // way, from estimated metrics when there are no fonts.
    bool Lay(int anchor, double size, Placement& placement) const;

private:
    QString _text;
    mutable QFont _font;
    mutable int _pixelSize = -1;
    mutable double _advance = 0.0, _ascent = 0.0, _descent = 0.0;
    mutable bool _measured = false;
};
