#pragma once
// A pixel image as a Qt image, for every host view that paints pictures with Qt (the 2D
// viewer's image representations, the widget buttons' icons, the chooser's thumbnails).
//
// Rows are turned over (ours run upwards, Qt's downwards). Grey stays grey
// (Format_Grayscale8), RGB stays RGB (Format_RGB888); grey with alpha becomes RGBA with
// the grey in all three colours, RGBA stays RGBA (Format_RGBA8888, not premultiplied).
// A null or empty image gives a null QImage.
#include "ZELImage_export.h"

#include <QImage>

class ZELPixelImage;

ZELIMAGE_EXPORT QImage ZELPixelImageToQImage(const ZELPixelImage* image);

// The same into `target`, whose pixels are reused when its size and format already fit
// (a picture converted again after each change of its pixels allocates nothing).
ZELIMAGE_EXPORT void ZELPixelImageToQImage(const ZELPixelImage* image, QImage& target);
