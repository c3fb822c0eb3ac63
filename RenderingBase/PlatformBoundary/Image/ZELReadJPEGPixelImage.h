#pragma once
// Reads a JPEG file into a new pixel image (one reference for the caller), or null with a
// warning on the host trace channel. The same reading as ZELPixelImage::CreateFromFile,
// which also takes JPEG files; this entry is kept for the callers that name the format.
#include "ZELImage_export.h"
#include "ZELReadOnlyState.h"

class ZELPixelImage;

ZELIMAGE_EXPORT ZELPixelImage* ReadJPEGPixelImage(const char* path, ZELReadOnlyState state);
