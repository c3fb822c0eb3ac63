#pragma once
// PNG reading through libpng: ZELPictureFile's PNG path.
//
// Pixels come as 8 bits per channel, rows turned so that row 0 is the bottom one: palette
// pictures become RGB (RGBA with a transparency chunk), grey of 1, 2 or 4 bits becomes 8
// bits, a transparency chunk on grey or RGB becomes an alpha channel, 16 bits are
// rounded to 8 (v x 255 / 65535). Interlaced files are read whole. Alpha stays straight, as
// PNG stores it. A physical-size chunk in pixels per metre gives the pixel size in
// millimetres; one without a unit (an aspect ratio only), or none, gives no pixel size.
// Gamma, colour profiles and text are not applied or kept: the ancillary chunks that carry
// them are skipped unread.
//
// Limits: as for every reader (ZELPixelImage::MaxSide, MaxDecodePixels), checked from the
// header before any pixel is decoded. libpng's errors and warnings never reach the
// standard error: an error refuses the file with its message as the reason; a warning
// about the picture data (a wrong checksum of the compressed stream) refuses the file
// too, since its pixels are in doubt; other warnings (picture data that goes on past the
// last row, trouble in the other chunks) go to the host trace as one information line,
// and the picture is read.
#include "ZELImage_export.h"
#include <cstddef>
#include <string>

class ZELPixelImage;

class ZELIMAGE_EXPORT ZELPNGReader
{
public:
    enum class Result { Read, Refused, NotPNG };
    // Reads the whole file held in `bytes` (`size` bytes; `name` is for the trace). Read:
    // `image` holds a new image. Refused: `error` says why. NotPNG: the bytes do not begin
    // with the PNG signature (`image` null, no error).
    static Result Read(const unsigned char* bytes, std::size_t size, const char* name, ZELPixelImage*& image,
                       std::string& error);
};
