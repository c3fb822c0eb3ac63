#include "GalleryStyle.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

// The title starts this far right of the frame's left edge, and the line stops this far
// either side of it.
constexpr int TitleIndent = 8;
constexpr int TitleGap = 3;

// Only a group box with a frame and a title of its own gets the title in the line; flat
// ones (the invisible containers of composite controls) and checkable ones stay Fusion's.
bool TitledFrame(const QStyleOptionGroupBox* box)
{
    return box && !box->text.isEmpty() && !(box->features & QStyleOptionFrame::Flat) &&
           !(box->subControls & QStyle::SC_GroupBoxCheckBox);
}

} // namespace

GalleryStyle::GalleryStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void GalleryStyle::Install()
{
    QApplication::setStyle(new GalleryStyle);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

QRect GalleryStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                   const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || part != SC_GroupBoxLabel || !TitledFrame(box))
        return rect;
    // Into the frame, unless the box is too narrow for it.
    return rect.right() + TitleIndent < option->rect.right() ? rect.translated(TitleIndent, 0) : rect;
}

void GalleryStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !TitledFrame(box)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect title = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
    // The frame's top line runs through the middle of the title, and leaves a gap for it.
    const QRectF frame = QRectF(option->rect).adjusted(0.5, title.center().y() + 0.5, -0.5, -0.5);
    painter->save();
    QPainterPath outside;
    outside.addRect(QRectF(option->rect));
    QPainterPath gap;
    gap.addRect(QRectF(title.adjusted(-TitleGap, 0, TitleGap, 0)));
    painter->setClipPath(outside.subtracted(gap));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QColor window = option->palette.color(QPalette::Window);
    painter->setPen(QPen(window.darker(140), 1.0));
    painter->setBrush(window.darker(103));
    painter->drawRoundedRect(frame, 2.0, 2.0);
    painter->restore();

    drawItemText(painter, title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, option->palette,
                 (option->state & State_Enabled) != 0, box->text, QPalette::WindowText);
}
