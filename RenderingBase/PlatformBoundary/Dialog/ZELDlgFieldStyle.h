#pragma once
// The style of the spinner's text field: the application's style, except that the
// field's panel (its background and its rounded, antialiased frame) is drawn once per
// size, state and palette into a picture that every field shares, and copied from there
// on each paint, as the style already does for a QDoubleSpinBox's frame. A spinner's
// field repaints on every value of a drag; stroking the frame each time cost more than
// the rest of the drag.
//
// The spinner's arrow buttons (tool buttons showing only an arrow) are drawn the same way,
// one picture per size, arrow and state: a window of many spinners painted its arrows'
// gradients and bevels twice for each of them.
//
// One instance serves every field (Get); it follows the application's style by name.
#include "ZELDialog_export.h"

#include <QPixmap>
#include <QProxyStyle>

#include <vector>

class ZELDIALOG_EXPORT ZELDlgFieldStyle : public QProxyStyle
{
public:
    // Null without an application. Owned by the application.
    static ZELDlgFieldStyle* Get();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    explicit ZELDlgFieldStyle(const QString& base);

    // One drawn panel and what it was drawn for. Looked up by comparing these few
    // numbers: a text key made for each paint cost more than copying the picture.
    struct Panel
    {
        QSize size;
        unsigned state;
        qint64 palette;
        int lineWidth;
        int direction;
        qreal ratio;
        QPixmap picture;
    };
    static constexpr std::size_t MaxPanels = 32;
    mutable std::vector<Panel> _panels;

    struct Arrow
    {
        QSize size;
        unsigned state;
        qint64 palette;
        int arrow;
        int direction;
        unsigned active;
        unsigned features;
        qreal ratio;
        QPixmap picture;
    };
    mutable std::vector<Arrow> _arrows;
};
