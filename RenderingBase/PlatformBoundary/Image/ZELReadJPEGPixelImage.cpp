#include "ZELReadJPEGPixelImage.h"
#include "ZELPixelImage.h"

ZELPixelImage* ReadJPEGPixelImage(const char* path, ZELReadOnlyState state)
{
    return ZELPixelImage::CreateFromFile(path, state, 0);
}
