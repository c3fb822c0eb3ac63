// TIFF files: any bytes as a .tif file read by the general picture reader (OpenImageIO's
// TIFF reader in bands of rows or tiles), after its format is asked. A file is refused
// with a reason or read whole: a read picture is within the decoding limits, its buffer as
// large as its size, and its pixel size none or finite and above 0.
//
// Input: the whole file. Seeds: small strip and tiled files, grey, grey and alpha, RGB,
// RGBA, 16-bit and float, uncompressed, deflate, LZW and PackBits, and damaged ones.
#include "FuzzPicture.h"

#include "ZELPictureFile.h"
#include "ZELPixelImage.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (ZELFuzz::QuietHostTrace(), true);
    (void)quiet;
    const std::string path = ZELFuzz::ScratchFolder() + "/input.tif";
    if (!ZELFuzz::WriteFile(path, ZELFuzz::Bytes(data, size)))
        return 0;
    ZELPictureFile::Format format;
    std::string error;
    if (!ZELPictureFile::ReadFormat(path.c_str(), format, error))
        ZEL_FUZZ_CHECK(!error.empty(), "a file of no known format has a reason");
    error.clear();
    ZELPixelImage* image = ZELPictureFile::Read(path.c_str(), error);
    if (!image) {
        ZEL_FUZZ_CHECK(!error.empty(), "a refused file has a reason");
        return 0;
    }
    ZELFuzz::CheckPicture(*image);
    image->Release();
    return 0;
}
