#pragma once
// The Qt widget of a 2D viewer: it paints the viewer and hands its mouse events and the
// sizes its layout gives it to the viewer. It keeps no state of its own.
//
// While a gesture is in progress it watches its window: a modal window that blocks it, or
// the window ceasing to be the active one, takes the mouse away, and the viewer cancels
// the gesture (so does the widget being hidden or disabled by Qt), on the next pass of
// the event loop.
#include "ZELViewer2D_export.h"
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
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Forward(QMouseEvent* event, int type);
    void LoseMouse();

    ZEL2DViewer* _viewer;
    QPointer<QWidget> _watchedWindow;
};
