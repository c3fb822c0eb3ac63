#pragma once
// The drawing surface of a viewer (its GetSupport()), and the publisher of its size
// changes: GRAPHICWINDOW_RESIZE() is dispatched on its callback manager, with the support
// as publisher and no notification, each time the graphic size changes (after the
// viewer has taken the new size). It lives as long as its viewer.
#include "ZELViewer2D_export.h"
#include "ZELEventSubscriber.h"

class ZELViewer;

class ZELVIEWER2D_EXPORT ZELGraphicWindow : public ZELEventSubscriber
{
public:
    static const char* GRAPHICWINDOW_RESIZE() { return "GRAPHICWINDOW_RESIZE"; }

    explicit ZELGraphicWindow(ZELViewer* viewer) : _viewer(viewer) {}

    ZELViewer* GetViewer() const { return _viewer; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }

private:
    friend class ZELViewer;
    ZELViewer* _viewer;
    int _width = 0;
    int _height = 0;
};
