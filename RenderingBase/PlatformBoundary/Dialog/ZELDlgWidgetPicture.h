#pragma once
// The picture of a widget and its children at a device pixel ratio of one's choice, as a
// screen of that density would show them: an image of round(width x ratio) x
// round(height x ratio) device pixels that carries the ratio (QImage::devicePixelRatio).
// Qt's own widgets paint their text and frames at that resolution, and the drawn controls'
// viewers render at it (see ZELViewer::RenderToImage), whatever the ratio of the screen the
// widget is on. A ratio that is not a finite number from 1 to 8 is taken as 1. What is not
// painted (a translucent window's background) stays transparent.
//
// For screenshots of a page at ratio 2, say, on a machine whose screen has ratio 1.
#include "ZELDialog_export.h"

#include <QImage>

class QWidget;

ZELDIALOG_EXPORT QImage ZELDlgWidgetPicture(QWidget& widget, double ratio);
