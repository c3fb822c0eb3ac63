#pragma once
// The Qt widget of a 2D viewer: it paints the viewer and hands its mouse events and the
// sizes its layout gives it to the viewer. It keeps no state of its own.
#include "ZELViewer2D_export.h"
#include <QWidget>

class ZEL2DViewer;

class ZELVIEWER2D_EXPORT ZEL2DViewerView : public QWidget
{
public:
    ZEL2DViewerView(ZEL2DViewer* viewer, QWidget* parent);

    // The viewer is going: the widget paints nothing more and forwards nothing.
    void Detach() { _viewer = nullptr; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Forward(QMouseEvent* event, int type);

    ZEL2DViewer* _viewer;
};
