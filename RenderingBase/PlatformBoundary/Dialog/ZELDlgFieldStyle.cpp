#include "ZELDlgFieldStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

ZELDlgFieldStyle::ZELDlgFieldStyle(const QString& base) : QProxyStyle(base) {}

ZELDlgFieldStyle* ZELDlgFieldStyle::Get()
{
    static QPointer<ZELDlgFieldStyle> style;
    if (!style && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        style = new ZELDlgFieldStyle(QApplication::style()->name());
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void ZELDlgFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize size = option->rect.size();
    const auto state = static_cast<unsigned>(option->state);
    const qint64 palette = option->palette.cacheKey();
    const int direction = static_cast<int>(option->direction);
    const Panel* found = nullptr;
    for (const Panel& p : _panels) {
        if (p.size == size && p.state == state && p.palette == palette && p.lineWidth == frame->lineWidth
            && p.direction == direction && p.ratio == ratio) {
            found = &p;
            break;
        }
    }
    if (!found) {
        // Palettes that changed leave panels nobody asks for any more: start afresh.
        if (_panels.size() == MaxPanels)
            _panels.clear();
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), size);
        QPainter p(&picture);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        _panels.push_back({size, state, palette, frame->lineWidth, direction, ratio, picture});
        found = &_panels.back();
    }
    painter->drawPixmap(option->rect.topLeft(), found->picture);
}

void ZELDlgFieldStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    // Only a bare arrow: no text, no icon, no menu, nothing that another option field draws.
    if (control != CC_ToolButton || !button || option->rect.isEmpty() || !button->text.isEmpty()
        || !button->icon.isNull() || !(button->features & QStyleOptionToolButton::Arrow)
        || (button->features & (QStyleOptionToolButton::Menu | QStyleOptionToolButton::MenuButtonPopup
                                | QStyleOptionToolButton::HasMenu))
        || button->arrowType == Qt::NoArrow) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize size = option->rect.size();
    const auto state = static_cast<unsigned>(option->state);
    const qint64 palette = option->palette.cacheKey();
    const int arrow = static_cast<int>(button->arrowType);
    const int direction = static_cast<int>(option->direction);
    const auto active = static_cast<unsigned>(option->activeSubControls);
    const auto features = static_cast<unsigned>(button->features);
    const Arrow* found = nullptr;
    for (const Arrow& a : _arrows) {
        if (a.size == size && a.state == state && a.palette == palette && a.arrow == arrow
            && a.direction == direction && a.active == active && a.features == features && a.ratio == ratio) {
            found = &a;
            break;
        }
    }
    if (!found) {
        if (_arrows.size() == MaxPanels)
            _arrows.clear();
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionToolButton at(*button);
        at.rect = QRect(QPoint(0, 0), size);
        QPainter p(&picture);
        QProxyStyle::drawComplexControl(control, &at, &p, widget);
        p.end();
        _arrows.push_back({size, state, palette, arrow, direction, active, features, ratio, picture});
        found = &_arrows.back();
    }
    painter->drawPixmap(option->rect.topLeft(), found->picture);
}
