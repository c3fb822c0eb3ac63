// PNG files: any bytes decoded by ZELPNGReader by itself (so that what the chunk check in
// front of it would refuse reaches libpng too), then by the general picture reader, which
// walks the chunks first. Either refuses with a reason or reads a picture within the
// decoding limits, its buffer as large as its size and its pixel size none or real; the
// two agree on the pixels of what both read.
//
// Input: the whole file. Seeds: small files of every colour type and depth, interlaced,
// with transparency, text, a colour profile, physical size, animation chunks, and damaged
// ones.
#include "FuzzPicture.h"

#include "ZELPNGReader.h"
#include "ZELPictureFile.h"
#include "ZELPixelImage.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (ZELFuzz::QuietHostTrace(), true);
    (void)quiet;
    const std::string path = ZELFuzz::ScratchFolder() + "/input.png";
    if (!ZELFuzz::WriteFile(path, ZELFuzz::Bytes(data, size)))
        return 0;
    ZELPixelImage* direct = nullptr;
    std::string error;
    const auto result = ZELPNGReader::Read(data, size, path.c_str(), direct, error);
    if (result == ZELPNGReader::Result::Read) {
        ZEL_FUZZ_CHECK(direct != nullptr, "a read file gives a picture");
        ZELFuzz::CheckPicture(*direct);
    } else {
        ZEL_FUZZ_CHECK(direct == nullptr, "no picture from a file not read");
        ZEL_FUZZ_CHECK(result == ZELPNGReader::Result::NotPNG || !error.empty(), "a refused file has a reason");
    }
    std::string whyNot;
    ZELPixelImage* general = ZELPictureFile::Read(path.c_str(), whyNot);
    if (general) {
        ZELFuzz::CheckPicture(*general);
        // The general reader reads a PNG file through the same reader, after its chunk check.
        if (direct) {
            ZEL_FUZZ_CHECK(general->GetWidth() == direct->GetWidth() && general->GetHeight() == direct->GetHeight() &&
                               general->GetFormat() == direct->GetFormat() &&
                               std::memcmp(general->GetPixels(), direct->GetPixels(), direct->GetByteCount()) == 0,
                           "both readers give the same picture");
        }
        general->Release();
    } else {
        ZEL_FUZZ_CHECK(!whyNot.empty(), "a refused file has a reason");
    }
    if (direct)
        direct->Release();
    return 0;
}
