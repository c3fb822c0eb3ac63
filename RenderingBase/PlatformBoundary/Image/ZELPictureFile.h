#pragma once
// Picture files in every format but JPEG, through OpenImageIO (PNG files are read through
// libpng, ZELPNGReader, after the chunk check below): ZELPixelImage's general reader and
// its writer of the formats other than JPEG.
//
// Reading keeps memory bounded whatever the file: the size is checked from the header
// before any pixel is decoded, and pixels are read in bands of rows (or of tile rows),
// each band converted to 8 bits and turned into the bottom-up row order at once, so a
// float EXR costs no float copy of the whole picture.
#include "ZELImage_export.h"
#include <cstddef>
#include <string>

class ZELPixelImage;

class ZELIMAGE_EXPORT ZELPictureFile
{
public:
    // A new image read from `path`, or null with the reason in `error`. A PNG file is read
    // once, whole, and decoded from memory.
    static ZELPixelImage* Read(const char* path, std::string& error);

    // True when the first bytes of a file (`size` of them, 8 are enough) make it a PNG file
    // for ReadPNG, a damaged signature included.
    static bool StartsAsPNG(const unsigned char* head, std::size_t size);
    // A new image decoded from a whole PNG file in memory (`path` names it in the trace),
    // or null with the reason in `error`.
    static ZELPixelImage* ReadPNG(const unsigned char* bytes, std::size_t size, const char* path,
                                  std::string& error);
    // A new image read from `path`, a file that is neither PNG nor JPEG by its first
    // bytes, through OpenImageIO; or null with the reason in `error`.
    static ZELPixelImage* ReadOther(const char* path, std::string& error);

    // Writes `image` to `path` in the format named `format` (lower case: "png", "tiff",
    // "bmp", "tga", "hdr", "exr"), through a temporary file. False with `error`.
    static bool Write(const ZELPixelImage& image, const std::string& format, const std::string& path,
                      std::string& error);

    // What a picture file is, from its header (no pixel is decoded).
    struct Format
    {
        std::string name;       // the reader's name of the format: "png", "jpeg", "tiff", "dds", "openexr", ...
        int channels = 0;
        int bitsPerChannel = 0; // as stored: 8, 16, 32 ...
        bool floating = false;  // float or half channels
    };
    // False (with the reason in `error`) when the file is no picture that can be read.
    static bool ReadFormat(const char* path, Format& format, std::string& error);

    // True when OpenImageIO has a writer for `format` (lower case).
    static bool CanWrite(const std::string& format);

private:
    // True for a DDS file too short for its header, or uncompressed with channel masks or
    // a bit count that its reader cannot take.
    static bool IsUnreadableDDS(const char* path);
    // True (with the reason in `why`) for an OpenEXR file whose header is cut short or
    // holds an attribute whose stated size runs past the file's end: the EXR reader
    // allocates what an attribute claims before it reads it (a 500-byte file claiming a
    // text of 2 GB), so such a header is refused before the reader sees it.
    static bool IsDamagedEXR(const char* path, std::string& why);
};
