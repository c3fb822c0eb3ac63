#pragma once
// Base of the viewers: a dialog object whose widget draws a display list.
//
// The viewer's members are the truth; its widget only paints them. Draw() asks the widget
// for a repaint and counts the request (GetDrawCount), so a caller can tell whether
// something was redrawn; RenderToImage() paints synchronously through the same code onto
// an image of the graphic size (tests and screenshots use it). A viewer that is not
// sensitive still draws; it ignores the user's mouse (see ZEL2DViewer).
//
// The graphic size is the widget's size in pixels: the constructor's width and height,
// which a viewer made with flags 0 keeps (its widget has that fixed size). With other
// flags the layout may give the widget another size, which the viewer then takes
// (SetGraphicSize does the same by program). Each change dispatches
// ZELGraphicWindow::GRAPHICWINDOW_RESIZE() on GetSupport().
//
// VIEWER_DESTROYED() is dispatched on the viewer's own callback manager, with the viewer
// as publisher and no notification, when its destruction begins: the viewer, its
// viewpoints and their display lists are still whole, so subscribers can take their
// representations out (or destroy them) and remove their callbacks. The representations
// still listed afterwards are only forgotten, never destroyed, and the indicators are
// left to their makers.
#include "ZELViewer2D_export.h"
#include "ZELColorMap.h"
#include "ZELDialog.h"

#include <QImage>

#include <functional>
#include <memory>

class QPainter;
class ZEL2DRep;
class ZELGraphicWindow;
class ZELIndicator;

class ZELVIEWER2D_EXPORT ZELViewer : public ZELDialog
{
public:
    static const char* VIEWER_DESTROYED() { return "VIEWER_DESTROYED"; }
    // Placements of SetIndicator.
    static constexpr int BackgroundIndicator = 0;
    static constexpr int ForegroundIndicator = 1;

    ~ZELViewer() override;

    // The main display list.
    virtual HRESULT AddRep(ZEL2DRep* rep) = 0;
    virtual HRESULT RemoveRep(ZEL2DRep* rep) = 0;

    void Draw();
    unsigned long GetDrawCount() const { return _drawCount; }
    QImage RenderToImage();
    // The same into `image`, whose pixels are used again when it already has the graphic
    // size and the format ARGB32 premultiplied (a caller that renders on every change keeps
    // one image); otherwise it is made anew.
    void RenderToImage(QImage& image);
    // The picture for a screen of `ratio` device pixels per pixel (1, 1.5, 2 …), drawn at
    // that resolution: round(width x ratio) x round(height x ratio) device pixels, carrying
    // the ratio (QImage::devicePixelRatio). Bevels, rectangles and axis lines cover whole
    // blocks of device pixels (at a whole ratio, integral geometry gives the ratio-1 picture
    // with every pixel a ratio x ratio block), while text, slanted lines and pictures are
    // drawn at device resolution (see ZEL2DRenderContext). `image` is used again as above.
    // The widget paints this on such screens. A ratio that is not a finite number from 1
    // to 8 is taken as 1. A picture of more than ZELDlgMaxPicturePixels pixels (1 GB; see
    // ZELDlgWidgetPicture) is not made, at any ratio: `image` is null, with a warning.
    void RenderToImage(QImage& image, double ratio);

    // Components 0 … 1 (clamped; values that are not finite read as 0); the fourth is the
    // opacity, 1 for an opaque background. Does not draw.
    HRESULT SetBackgroundColor(float red, float green, float blue, float alpha = 1.0f);
    void GetBackgroundColor(float& red, float& green, float& blue) const;
    void GetBackgroundColor(float* red, float* green, float* blue) const;
    float GetBackgroundAlpha() const { return _background[3]; }
    // Non-zero: the background shades from the background colour at the top to a darker
    // shade of it at the bottom. 0: plain. Does not draw.
    HRESULT SetGraduatedBackground(int graduated);
    int GetGraduatedBackground() const { return _graduated ? 1 : 0; }

    ZELColorMap* GetZELColormap() { return &_colors; }
    const ZELColorMap* GetZELColormap() const { return &_colors; }

    void GetGraphicSize(int& width, int& height) const;
    void GetGraphicSize(float& width, float& height) const;
    void GetGraphicSize(double& width, double& height) const;
    // Sizes below 1 are refused (E_INVALIDARG); S_FALSE when the size is already that.
    HRESULT SetGraphicSize(int width, int height);
    // Made when first asked for: most viewers never are.
    ZELGraphicWindow* GetSupport() const;
    bool IsResizable() const { return _flags != 0; }

    // Installs `indicator` at `placement` (BackgroundIndicator or ForegroundIndicator),
    // replacing the one there; null uninstalls. An indicator is installed in one viewer
    // at one placement: installing it again moves it. Other placements are refused
    // (E_INVALIDARG).
    HRESULT SetIndicator(ZELIndicator* indicator, int placement);
    ZELIndicator* GetIndicator(int placement) const;

protected:
    ZELViewer(ZELDialog* parent, const ZELString& name, ZELUInt64 style, int width, int height, int flags);

    // Dispatches VIEWER_DESTROYED once; the most derived destructor calls it first.
    void AnnounceDestruction();
    // Paints the whole graphic area (background, then the scene) at `ratio` device pixels
    // per pixel; the painter draws in device pixels.
    void Paint(QPainter& painter, double ratio = 1.0);
    // The same onto the painter of the widget, at one device pixel per pixel: the picture
    // is painted into an image that every viewer shares and copied from there. A widget's
    // painter is clipped to what is exposed, so Qt strokes every outline anew on each
    // paint; on a bare image the viewer writes the outlines it keeps drawing (a control's
    // bevels) straight into the pixels (ZEL2DRenderContext). The same pixels either way.
    // A translucent background is painted straight onto the widget, over what lies below,
    // and so is a viewer of more than MaxScreenPixels pixels (larger than a screen), only
    // where the widget is exposed.
    // `over`, when given, is called with the finished picture before it is copied (the
    // widget adds what only the screen shows); it is not called when the viewer paints
    // straight onto the widget.
    void PaintOnScreen(QPainter& painter, const std::function<void(QImage& picture)>& over = nullptr);
    virtual void PaintScene(QPainter& painter, double ratio) = 0;
    // The graphic size changed (before GRAPHICWINDOW_RESIZE is dispatched).
    virtual void GraphicSizeChanged() {}
    // The widget reports the size a layout gave it.
    void ViewResized(int width, int height);
    // An installed indicator is gone or moves elsewhere.
    virtual void IndicatorLeaving(ZELIndicator* indicator);

private:
    friend class ZELIndicator;
    friend class ZEL2DViewerView;
    // The most device pixels of a picture painted for the screen (2^24, 16 million: more
    // than a screen shows).
    static constexpr qint64 MaxScreenPixels = qint64(1) << 24;
    void ForgetIndicator(ZELIndicator* indicator);
    HRESULT ApplyGraphicSize(int width, int height, bool resizeWidget);
    // False, with a warning, for a picture beyond ZELDlgMaxPicturePixels.
    bool PictureFits(qint64 width, qint64 height) const;

    ZELColorMap _colors;
    mutable std::unique_ptr<ZELGraphicWindow> _support;
    // The classic face colour until the owner sets its own.
    float _background[4] = {212.0f / 255.0f, 208.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    bool _graduated = false;
    int _width;
    int _height;
    int _flags;
    unsigned long _drawCount = 0;
    bool _destructionAnnounced = false;
    ZELIndicator* _indicators[2] = {nullptr, nullptr};
};
