/*
 * Measures, shortens and places a single line of text. Measure goes through GetFont, which sets
 * the pixel size and marks the kept metrics stale when it changes; Lay then passes the metrics to
 * Place to get offsets from the anchor point. Without a GUI application, estimates proportional to
 * the pixel size take the place of font metrics.
 */
#include "ZEL2DTextLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>

namespace {
// Without fonts every character is taken to be this many times the pixel size wide.
constexpr double kEstimatedAdvance = 0.6;

bool FontsAvailable()
{
    // A missing application object and a plain QCoreApplication both count as having no fonts.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

ZEL2DTextLayout::ZEL2DTextLayout(const ZELUnicodeString& text, const char* family, bool bold, bool italic,
                                 bool underline)
    : _text(QString::fromUtf8(text.c_str()))
{
    _font.setFamily(QString::fromUtf8(family && *family ? family : "DejaVu Sans"));
    _font.setBold(bold);
    _font.setItalic(italic);
    _font.setUnderline(underline);
    _font.setKerning(true);
}

const QFont& ZEL2DTextLayout::GetFont(int pixelSize) const
{
    pixelSize = std::max(1, pixelSize);
    // The metrics belong to one size only, so a new size must clear _measured or Measure would
    // return those of the previous size.
    if (pixelSize != _pixelSize) {
        _font.setPixelSize(pixelSize);
        _pixelSize = pixelSize;
        _measured = false;
    }
    return _font;
}

bool ZEL2DTextLayout::Measure(int pixelSize, double& advance, double& ascent, double& descent) const
{
    const QFont& font = GetFont(pixelSize);
    if (!FontsAvailable()) {
        // Four characters at 10 pixels are taken as 24 wide, 8 above the baseline and 2 below.
        advance = kEstimatedAdvance * _pixelSize * _text.size();
        ascent = 0.8 * _pixelSize;
        descent = 0.2 * _pixelSize;
        return false;
    }
    if (!_measured) {
        const QFontMetricsF metrics(font);
        _advance = metrics.horizontalAdvance(_text);
        _ascent = metrics.ascent();
        _descent = metrics.descent();
        _measured = true;
    }
    advance = _advance;
    ascent = _ascent;
    descent = _descent;
    return true;
}

QString ZEL2DTextLayout::Elided(int pixelSize, double width) const
{
    double advance, ascent, descent;
    const bool measured = Measure(pixelSize, advance, ascent, descent);
    if (advance <= width)
        return _text;
    if (measured)
        return QFontMetricsF(GetFont(pixelSize)).elidedText(_text, Qt::ElideMiddle, std::max(0.0, width));
    // Every character has the estimated advance: keep as many as fit beside the ellipsis,
    // the odd one at the end, and never half of a surrogate pair.
    const qsizetype keep = std::max<qsizetype>(0, qsizetype(width / (kEstimatedAdvance * _pixelSize)) - 1);
    if (keep == 0)
        return QString();
    // At 10 pixels and a width of 62, ten characters fit; one is given up for the ellipsis,
    // leaving a head of 4 and a tail of 5.
    qsizetype head = keep / 2, tail = keep - head;
    if (head > 0 && _text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && _text.at(_text.size() - tail).isLowSurrogate())
        --tail;
    return _text.left(head) + QChar(0x2026) + _text.right(tail);
}

void ZEL2DTextLayout::Place(int anchor, double advance, double ascent, double descent, double& left, double& baseline)
{
    anchor = NormalizeAnchor(anchor);
    const int column = anchor % 3, row = anchor / 3;
    // With an advance of 40 and a descent of 3, anchor 4 is column 1, row 1: left is -20 and the
    // baseline -3, so the descenders end at the anchor.
    left = column == 0 ? 0.0 : column == 1 ? -advance * 0.5 : -advance;
    switch (row) {
    case 0:
        // Centres the span from ascent to descent: with 8 and 2 the baseline is 3 below the
        // anchor, and the text reaches from -5 to 5.
        baseline = (ascent - descent) * 0.5;
        break;
    case 1:
        baseline = -descent;
        break;
    case 2:
        baseline = ascent;
        break;
    default:
        baseline = 0.0;
        break;
    }
}

bool ZEL2DTextLayout::Lay(int anchor, double size, Placement& placement) const
{
    // Limited before rounding, so that a huge size cannot overflow the int.
    placement.pixelSize = int(std::lround(std::min(size, MaxPixelSize)));
    const bool measured = Measure(placement.pixelSize, placement.advance, placement.ascent, placement.descent);
    Place(anchor, placement.advance, placement.ascent, placement.descent, placement.left, placement.baseline);
    return measured;
}

void ZEL2DTextLayout::PixelOffset(int anchor, double& dx, double& dy)
{
    anchor = NormalizeAnchor(anchor);
    const int column = anchor % 3, row = anchor / 3;
    // Anchor 7 (column 1, row 2) gives 0.5 and 0: the middle of the pixel's top edge.
    dx = column * 0.5;
    dy = row == 0 ? 0.5 : row == 2 ? 0.0 : 1.0;
}
