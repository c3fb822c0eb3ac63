#pragma once
// The Qt widget of a 2D viewer: it paints the viewer and hands its mouse events and the
// sizes its layout gives it to the viewer. It keeps no state of its own.
//
// While a gesture is in progress it watches its window: a modal window that blocks it, or
// the window ceasing to be the active one, takes the mouse away, and the viewer cancels
// the gesture (so does the widget being hidden or disabled by Qt), on the next pass of
// the event loop.
//
// When its viewer has a keyboard target (ZEL2DKeyboardTarget) it takes the focus by Tab and
// by click, hands key presses to the viewer (Tab and Backtab too, when the target uses
// them; otherwise they move the focus on), and draws a focus ring over its picture while it
// has the focus: a dotted line on its outermost pixels, and another on the part the keys
// act on (ZEL2DKeyboardTarget::FocusMark), on screen only; on a high-density screen each
// dot is a whole block of device pixels. Assistive technology sees it through
// ZEL2DViewerAccessible.
#include "ZELViewer2D_export.h"
#include <QImage>
#include <QPointer>
#include <QWidget>

class ZEL2DViewer;

class ZELVIEWER2D_EXPORT ZEL2DViewerView : public QWidget
{
public:
    ZEL2DViewerView(ZEL2DViewer* viewer, QWidget* parent);

    // The viewer is going: the widget paints nothing more and forwards nothing.
    void Detach() { _viewer = nullptr; }
    // Watches the window while the viewer has a gesture, and stops when it has none.
    void FollowGesture();
    // The viewer's keyboard target came (true) or went.
    void TakeFocus(bool takes);
    ZEL2DViewer* GetViewer() const { return _viewer; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Forward(QMouseEvent* event, int type);
    void LoseMouse();
    bool ForwardKey(QKeyEvent* event);

    ZEL2DViewer* _viewer;
    QPointer<QWidget> _watchedWindow;
    // What a high-density screen shows, kept between paints.
    QImage _screenImage;
};
