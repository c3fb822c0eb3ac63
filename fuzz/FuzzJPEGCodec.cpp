// JPEG files: any bytes decoded by ZELJPEGCodec at every scale it decodes at (whole, and
// for thumbnails of sizes that pick 1/2, 1/4 and 1/8 of a picture of a few hundred
// pixels; at 1/8 a complete progressive file is decoded from its first scans). A file is
// refused with a reason, handed on (CMYK and YCCK, then read by the general reader) or
// read: a read picture is within the decoding limits, its buffer as large as its size, and
// its pixel size none or finite and above 0. A smaller thumbnail size never gives a
// larger picture.
//
// Input: the whole file. Seeds: small sequential, progressive, grey, 4:2:0, restart-marker,
// CMYK and cut files.
#include "FuzzPicture.h"

#include "ZELJPEGCodec.h"
#include "ZELPictureFile.h"
#include "ZELPixelImage.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (ZELFuzz::QuietHostTrace(), true);
    (void)quiet;
    long previous = -1; // pixels of the picture read at the size before
    for (int atLeast : {0, 200, 60, 30, 1}) {
        ZELPixelImage* image = nullptr;
        std::string error;
        const auto result = ZELJPEGCodec::Decode(data, size, atLeast, image, error);
        if (result == ZELJPEGCodec::Result::Refused) {
            ZEL_FUZZ_CHECK(image == nullptr && !error.empty(), "a refused file has a reason and no picture");
            continue;
        }
        if (result == ZELJPEGCodec::Result::NotHandled) {
            ZEL_FUZZ_CHECK(image == nullptr, "a file handed on has no picture");
            // What the general reader makes of it, as ZELPixelImage does.
            const std::string path = ZELFuzz::ScratchFolder() + "/input.jpg";
            if (!ZELFuzz::WriteFile(path, ZELFuzz::Bytes(data, size)))
                return 0;
            image = ZELPictureFile::Read(path.c_str(), error);
            if (!image)
                return 0;
            ZELFuzz::CheckPicture(*image);
            image->Release();
            return 0; // every size reads the same way
        }
        ZEL_FUZZ_CHECK(image != nullptr, "a read file gives a picture");
        ZELFuzz::CheckPicture(*image);
        const long pixels = long(image->GetWidth()) * image->GetHeight();
        ZEL_FUZZ_CHECK(previous < 0 || pixels <= previous, "a smaller size never gives a larger picture");
        previous = pixels;
        image->Release();
    }
    return 0;
}
