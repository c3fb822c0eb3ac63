#include "ZELDlgWidgetPicture.h"

#include <QWidget>

#include <cmath>

QImage ZELDlgWidgetPicture(QWidget& widget, double ratio)
{
    if (!std::isfinite(ratio) || ratio < 1.0 || ratio > 8.0)
        ratio = 1.0;
    const QSize size = widget.size();
    QImage image(static_cast<int>(std::lround(size.width() * ratio)),
                 static_cast<int>(std::lround(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}
