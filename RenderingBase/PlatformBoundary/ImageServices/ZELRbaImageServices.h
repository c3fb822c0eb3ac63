#pragma once
// The rendering framework's image services: the file of a product-data document, the
// application's pictures, path splitting, the format of DDS textures, and pictures read
// from files. All static; nothing throws; each call reports by its result.
#include "ZELImageServices_export.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELRbaDDSFormat.h"
#include "ZELUnicodeString.h"

#include <cstddef>

class ZELIPLMDmtDocument;
class ZELPixelImage;

class ZELIMAGESERVICES_EXPORT ZELRbaImageServices
{
public:
    // The file that stands for `document`:
    //   0 (ZELPLMFileResolved)    `path` is the file's full path;
    //  -1 (ZELPLMFileNone)        the document has no file, or `document` is null; `path` empty;
    //   1 (ZELPLMFileUnresolved)  a file is recorded but cannot be found; `path` empty.
    static int GetProjectionPath(ZELIPLMDmtDocument* document, ZELUnicodeString& path);

    // Finds the picture file `name` and puts its full path in `found`.
    //   `where` 1: the given folders first, then the application's resource search path
    //              (ZELResourceLocator); 0: the given folders only.
    //   `folders`  may be null (none).
    // Returns the position of the folder that held it (0 for the first given folder; the
    // resource path follows the given folders), or -1 with `found` empty when none does or
    // the name is refused (absolute names, "..", backslashes: a name never leads out of the
    // folders searched).
    static int FindImageInPaths(int where, const ZELUnicodeString& name, ZELUnicodeString& found,
                                const ZELListValZELUnicodeString* folders);

    // "C:\maps\wood.oak.png" or "/maps/wood.oak.png" gives the name "wood.oak" and the
    // extension "png" (without the dot, case kept). See ZELSplitNameAndExtension.
    static void SplitPath(const ZELUnicodeString& path, ZELUnicodeString& name, ZELUnicodeString& extension);

    // The format code of the DDS file at `path` (ZELRbaDDSFormat.h), read from its first
    // 148 bytes at most.
    static int CheckDDSFormat(const ZELUnicodeString& path);
    // The same on a header in memory (`size` bytes of the file's start, `fileSize` the
    // file's whole length, used to see whether the first image is all there).
    static int CheckDDSHeader(const unsigned char* bytes, std::size_t size, unsigned long long fileSize);

    // A new picture of the file at `path` (one reference for the caller), or null when the
    // file cannot be read as a picture.
    //   `folders`  folders in which a relative `path` is looked for, in order (a relative
    //              path is also tried as it is, from the working folder, first);
    //   `size`     for SVG drawings only: the length in pixels of the picture's longer side
    //              (the drawing keeps its proportions); 0 or less: the drawing's own size.
    //              Other pictures are read at their own size.
    // Pictures come through ZELPixelImage's file reading; SVG is drawn with Qt Svg on a
    // transparent background (RGBA).
    static ZELPixelImage* CreatePixelImageFromFullPath(const ZELUnicodeString& path,
                                                       const ZELListValZELUnicodeString& folders, int size);
    // The format and colour depth of the picture file at `path`, as a tooltip shows them
    // ("PNG", "8 bits x 4 channels"; "SVG", "vector drawing"). False, both empty, when
    // the file is no picture that can be read.
    static bool GetPictureFormat(const ZELUnicodeString& path, ZELUnicodeString& format, ZELUnicodeString& depth);

    // The largest side an SVG is drawn at, and the largest SVG file read (larger ones,
    // and compressed .svgz drawings, give null).
    static constexpr int MaxSvgSide = 8192;
    static constexpr std::size_t MaxSvgFileBytes = std::size_t(16) << 20;
};
