#include "ZELViewer.h"
#include "ZELCallbackManager.h"
#include "ZELDlgWidgetPicture.h"
#include "ZELGraphicWindow.h"
#include "ZELIndicator.h"
#include "ZELViewer2DLog.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {
float Unit(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// The pixels that PaintOnScreen paints into, kept at the largest viewer painted so far:
// paints happen one at a time on the user-interface thread, so one buffer serves every
// viewer. Each graphic size has a picture of exactly that size on it, kept too: a QImage
// makes its paint engine when it is first painted on and keeps it, and making one costs
// more than painting a control.
class ScreenPictures
{
public:
    static QImage& Get(int width, int height)
    {
        static ScreenPictures shared;
        if (!shared._watching && QCoreApplication::instance()) {
            // The pictures' paint engines go with the application, not after it.
            shared._watching = true;
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
                shared._pictures.clear();
                shared._pixels = QImage();
                shared._watching = false;
            });
        }
        return shared.Picture(width, height);
    }

private:
    static constexpr std::size_t MaxPictures = 16;

    QImage& Picture(int width, int height)
    {
        if (_pixels.width() < width || _pixels.height() < height) {
            _pictures.clear();
            _pixels = QImage(std::max(width, _pixels.width()), std::max(height, _pixels.height()),
                             QImage::Format_RGB32);
        }
        for (QImage& picture : _pictures)
            if (picture.width() == width && picture.height() == height)
                return picture;
        if (_pictures.size() == MaxPictures)
            _pictures.erase(_pictures.begin());
        // On the buffer's pixels, row for row; written through this image only, so it never
        // copies them.
        _pictures.emplace_back(_pixels.bits(), width, height, _pixels.bytesPerLine(), QImage::Format_RGB32);
        return _pictures.back();
    }

    QImage _pixels;
    std::vector<QImage> _pictures;
    bool _watching = false;
};
} // namespace

ZELViewer::ZELViewer(ZELDialog* parent, const ZELString& name, ZELUInt64 style, int width, int height, int flags)
    : ZELDialog(parent, name, style), _width(width), _height(height), _flags(flags)
{
    if (_width < 1 || _height < 1) {
        qCWarning(ZELViewer2DLog, "viewer \"%s\": size %d x %d, at least 1 x 1 used", name.c_str(), width, height);
        _width = std::max(_width, 1);
        _height = std::max(_height, 1);
    }
}

ZELGraphicWindow* ZELViewer::GetSupport() const
{
    // A panel makes its drawn controls by the thousand and hardly any of them is asked for
    // its surface: each would keep an event publisher for nothing.
    if (!_support) {
        _support = std::make_unique<ZELGraphicWindow>(const_cast<ZELViewer*>(this));
        _support->_width = _width;
        _support->_height = _height;
    }
    return _support.get();
}

ZELViewer::~ZELViewer()
{
    AnnounceDestruction();
    for (ZELIndicator*& indicator : _indicators) {
        if (indicator)
            indicator->_installedIn = nullptr;
        indicator = nullptr;
    }
}

void ZELViewer::AnnounceDestruction()
{
    if (_destructionAnnounced)
        return;
    _destructionAnnounced = true;
    GetCallbackManager()->DispatchCallbacks(VIEWER_DESTROYED(), nullptr, this);
}

void ZELViewer::Draw()
{
    ++_drawCount;
    if (QWidget* view = GetView())
        view->update();
}

QImage ZELViewer::RenderToImage()
{
    QImage image;
    RenderToImage(image);
    return image;
}

bool ZELViewer::PictureFits(qint64 width, qint64 height) const
{
    // In doubles: sides of a viewer's picture at ratio 8 reach 2^34 each.
    if (double(width) * double(height) <= double(ZELDlgMaxPicturePixels))
        return true;
    qCWarning(ZELViewer2DLog, "viewer \"%s\": no picture of %lld x %lld pixels (more than %lld)", GetName().c_str(),
              static_cast<long long>(width), static_cast<long long>(height),
              static_cast<long long>(ZELDlgMaxPicturePixels));
    return false;
}

void ZELViewer::RenderToImage(QImage& image)
{
    if (!PictureFits(_width, _height)) {
        image = QImage();
        return;
    }
    if (image.width() != _width || image.height() != _height || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(_width, _height, QImage::Format_ARGB32_Premultiplied);
    // An opaque background covers every pixel; a translucent one shows what lies under it.
    if (_background[3] < 1.0f)
        image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter);
}

void ZELViewer::RenderToImage(QImage& image, double ratio)
{
    if (!ZELDlgIsDrawnPixelRatio(ratio))
        ratio = 1.0;
    if (ratio == 1.0) {
        image.setDevicePixelRatio(1.0);
        RenderToImage(image);
        return;
    }
    const long dw = std::lround(_width * ratio), dh = std::lround(_height * ratio);
    if (!PictureFits(dw, dh)) {
        image = QImage();
        return;
    }
    const int w = static_cast<int>(dw), h = static_cast<int>(dh);
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // Drawn in device pixels (the renderer scales by the ratio itself, and writes whole
    // blocks straight into an image of one pixel per pixel); the image tells its ratio after.
    image.setDevicePixelRatio(1.0);
    if (_background[3] < 1.0f)
        image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Paint(painter, ratio);
    }
    image.setDevicePixelRatio(ratio);
}

void ZELViewer::Paint(QPainter& painter, double ratio)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QColor color = QColor::fromRgbF(_background[0], _background[1], _background[2], _background[3]);
    const QRect area(0, 0, static_cast<int>(std::lround(_width * ratio)), static_cast<int>(std::lround(_height * ratio)));
    if (_graduated) {
        QLinearGradient shade(0.0, 0.0, 0.0, area.height());
        shade.setColorAt(0.0, color);
        shade.setColorAt(1.0, color.darker(160));
        painter.fillRect(area, shade);
    } else {
        painter.fillRect(area, color);
    }
    PaintScene(painter, ratio);
}

void ZELViewer::PaintOnScreen(QPainter& painter, const std::function<void(QImage& picture)>& over)
{
    // A viewer larger than a screen lies in a scroll area: painted straight onto the widget,
    // whose painter is clipped to what is exposed, rather than wholly on every paint into a
    // buffer as large as it, which would be kept.
    if (_background[3] < 1.0f || qint64(_width) * _height > MaxScreenPixels) {
        Paint(painter);
        return;
    }
    // A picture of exactly the graphic size: nothing is drawn beyond it, and no clip stands
    // in the way of writing the pixels directly.
    QImage& picture = ScreenPictures::Get(_width, _height);
    {
        QPainter onPicture(&picture);
        Paint(onPicture);
    }
    if (over)
        over(picture);
    painter.drawImage(QPoint(0, 0), picture);
}

HRESULT ZELViewer::SetBackgroundColor(float red, float green, float blue, float alpha)
{
    _background[0] = Unit(red);
    _background[1] = Unit(green);
    _background[2] = Unit(blue);
    _background[3] = Unit(alpha);
    return S_OK;
}

void ZELViewer::GetBackgroundColor(float& red, float& green, float& blue) const
{
    red = _background[0];
    green = _background[1];
    blue = _background[2];
}

void ZELViewer::GetBackgroundColor(float* red, float* green, float* blue) const
{
    if (red)
        *red = _background[0];
    if (green)
        *green = _background[1];
    if (blue)
        *blue = _background[2];
}

HRESULT ZELViewer::SetGraduatedBackground(int graduated)
{
    _graduated = graduated != 0;
    return S_OK;
}

void ZELViewer::GetGraphicSize(int& width, int& height) const
{
    width = _width;
    height = _height;
}

void ZELViewer::GetGraphicSize(float& width, float& height) const
{
    width = float(_width);
    height = float(_height);
}

void ZELViewer::GetGraphicSize(double& width, double& height) const
{
    width = _width;
    height = _height;
}

HRESULT ZELViewer::SetGraphicSize(int width, int height)
{
    return ApplyGraphicSize(width, height, true);
}

void ZELViewer::ViewResized(int width, int height)
{
    ApplyGraphicSize(width, height, false);
}

HRESULT ZELViewer::ApplyGraphicSize(int width, int height, bool resizeWidget)
{
    if (width < 1 || height < 1) {
        qCWarning(ZELViewer2DLog, "viewer \"%s\": graphic size %d x %d refused", GetName().c_str(), width, height);
        return E_INVALIDARG;
    }
    if (width == _width && height == _height)
        return S_FALSE;
    _width = width;
    _height = height;
    if (_support) {
        _support->_width = width;
        _support->_height = height;
    }
    if (resizeWidget)
        if (QWidget* view = GetView()) {
            if (IsResizable())
                view->resize(width, height);
            else
                view->setFixedSize(width, height);
        }
    const std::shared_ptr<bool> alive = GetAliveToken();
    GraphicSizeChanged();
    // Without a surface nobody can have asked for its size changes.
    if (*alive && _support)
        _support->GetCallbackManager()->DispatchCallbacks(ZELGraphicWindow::GRAPHICWINDOW_RESIZE(), nullptr,
                                                           _support.get());
    return S_OK;
}

HRESULT ZELViewer::SetIndicator(ZELIndicator* indicator, int placement)
{
    if (placement != BackgroundIndicator && placement != ForegroundIndicator) {
        qCWarning(ZELViewer2DLog, "viewer \"%s\": indicator placement %d refused (0 background, 1 foreground)",
                  GetName().c_str(), placement);
        return E_INVALIDARG;
    }
    ZELIndicator*& slot = _indicators[placement];
    if (slot == indicator)
        return S_FALSE;
    if (slot) {
        IndicatorLeaving(slot);
        slot->_installedIn = nullptr;
        slot = nullptr;
    }
    if (indicator) {
        if (ZELViewer* other = indicator->_installedIn)
            other->ForgetIndicator(indicator);
        slot = indicator;
        indicator->_installedIn = this;
    }
    return S_OK;
}

ZELIndicator* ZELViewer::GetIndicator(int placement) const
{
    if (placement != BackgroundIndicator && placement != ForegroundIndicator)
        return nullptr;
    return _indicators[placement];
}

void ZELViewer::IndicatorLeaving(ZELIndicator*) {}

void ZELViewer::ForgetIndicator(ZELIndicator* indicator)
{
    for (ZELIndicator*& slot : _indicators)
        if (slot == indicator) {
            IndicatorLeaving(indicator);
            slot = nullptr;
        }
    indicator->_installedIn = nullptr;
}
