#pragma once
// A pixel image as a Qt image, for the host's views that paint pictures with Qt (the
// chooser's thumbnails). Rows are turned over (ours run upwards, Qt's downwards); grey
// stays grey, grey with alpha becomes RGBA. An empty or null image gives a null QImage.
#include "ZELImageServices_export.h"

#include <QImage>

class ZELPixelImage;

ZELIMAGESERVICES_EXPORT QImage ZELRbaToQImage(const ZELPixelImage* image);
