#include "ZEL2DImagePixelRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DRenderContext.h"
#include "ZELPixelImage.h"
#include "ZELPixelImageToQImage.h"

#include <QPainter>

ZEL2DImagePixelRep::ZEL2DImagePixelRep(const ZELMathPoint2Df& origin, ZELPixelImage* image, int scaled, int, int,
                                       int)
    : _origin(origin), _scaled(scaled != 0)
{
    SetImage(image);
}

ZEL2DImagePixelRep::~ZEL2DImagePixelRep()
{
    if (_image)
        _image->Release();
}

void ZEL2DImagePixelRep::SetImage(ZELPixelImage* image)
{
    if (image == _image)
        return;
    if (image)
        image->AddRef();
    if (_image)
        _image->Release();
    _image = image;
    _converted = QImage();
    _convertedFrom = nullptr;
}

const QImage& ZEL2DImagePixelRep::Converted() const
{
    if (_convertedFrom == _image && _convertedChange == _image->GetChangeCount() && !_converted.isNull())
        return _converted;
    ZELPixelImageToQImage(_image, _converted);
    _convertedFrom = _image;
    _convertedChange = _image->GetChangeCount();
    return _converted;
}

bool ZEL2DImagePixelRep::Extent(double& x0, double& y0, double& x1, double& y1) const
{
    if (!_image || !_image->IsValid())
        return false;
    // A picture read from a file without a resolution has no pixel size: one unit a pixel.
    const bool sized = _scaled && _image->HasPixelSize();
    const double sx = sized ? _image->GetXPixelSize() : 1.0;
    const double sy = sized ? _image->GetYPixelSize() : 1.0;
    x0 = _origin.x;
    y0 = _origin.y;
    x1 = _origin.x + _image->GetWidth() * sx;
    y1 = _origin.y + _image->GetHeight() * sy;
    return true;
}

bool ZEL2DImagePixelRep::ComputeBounds(ZEL2DBoundingBox& box) const
{
    double x0, y0, x1, y1;
    if (!Extent(x0, y0, x1, y1))
        return false;
    box = ZEL2DBoundingBox(x0, x1, y0, y1);
    return true;
}

bool ZEL2DImagePixelRep::PickContent(const ZEL2DPickContext& pick, ZELRepPath&) const
{
    if (const ZEL2DBoundingElement* element = GetBoundingElement())
        return element->Contains(pick.point, pick.tolerance);
    double x0, y0, x1, y1;
    if (!Extent(x0, y0, x1, y1))
        return false;
    if (!_scaled && pick.scale > 0.0) {
        x1 = x0 + (x1 - x0) / pick.scale;
        y1 = y0 + (y1 - y0) / pick.scale;
    }
    // The image covers its pixels' squares: the far edges are not part of it.
    return pick.point.x >= x0 - pick.tolerance && pick.point.x < x1 + pick.tolerance
        && pick.point.y >= y0 - pick.tolerance && pick.point.y < y1 + pick.tolerance;
}

void ZEL2DImagePixelRep::Render(ZEL2DRenderContext& context) const
{
    if (!_image || !_image->IsValid())
        return;
    const QImage& image = Converted();
    const QTransform& t = context.GetUnitTransform();
    // The model point of a pixel is its square's lower-left corner, and D maps it onto
    // the top-left corner of its device pixel: the image's device rectangle is the
    // mapped model rectangle moved one device pixel down.
    const QPointF corner = t.map(QPointF(_origin.x, _origin.y));
    QRectF target;
    if (_scaled) {
        double x0, y0, x1, y1;
        Extent(x0, y0, x1, y1);
        target = t.mapRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized()).translated(0.0, 1.0);
    } else {
        target = QRectF(corner.x(), corner.y() + 1.0 - image.height(), image.width(), image.height());
    }
    QPainter& painter = context.Painter();
    painter.resetTransform();
    if (context.GetPixelRatio() == 1.0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image, QRectF(image.rect()));
        return;
    }
    // On a high-density screen the picture fills the device blocks of its unit rectangle:
    // pixel for pixel when that is a whole multiple of its size (as at ratio 1), smoothly
    // otherwise, where nearest sampling would make some pixels wider than others.
    const QRect device = context.DeviceRect(target);
    const bool whole = device.width() % image.width() == 0 && device.height() % image.height() == 0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
    painter.drawImage(device, image, image.rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}
