// Picture files: any bytes read as a picture file, at full size and as a thumbnail source,
// then zoomed and written as JPEG as the icon list does. A file is refused or read whole:
// a read picture has a size within the decoding limits, a buffer of that size, and a
// pixel size that is either none or finite and above 0.
//
// Input: the whole file. Its first byte also picks the file's extension, so the readers
// that OpenImageIO chooses by name are all reached.
#include "FuzzPicture.h"

#include "ZELPixelImage.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZELFuzz::QuietHostTrace();
    static const char* const extensions[] = {".jpg", ".png", ".tif", ".bmp", ".tga", ".hdr", ".exr", ".dds"};
    const char* extension = extensions[size ? data[0] % 8 : 0];
    const std::string path = ZELFuzz::ScratchFolder() + "/input" + extension;
    if (!ZELFuzz::WriteFile(path, ZELFuzz::Bytes(data, size)))
        return 0;

    for (int atLeast : {0, 92}) {
        ZELPixelImage* image = ZELPixelImage::CreateFromFile(path.c_str(), 1, atLeast);
        if (!image)
            continue;
        ZELFuzz::CheckPicture(*image);
        const int w = image->GetWidth(), h = image->GetHeight();
        ZELPixelImage* thumbnail = image->CreateZoomedImage(w > h ? 92 : 68, w > h ? 68 : 92, 3);
        ZEL_FUZZ_CHECK(thumbnail != nullptr, "a read picture can be zoomed");
        const std::string out = ZELFuzz::ScratchFolder() + "/thumbnail.jpg";
        ZEL_FUZZ_CHECK(thumbnail->WriteToFile("JPEG", out.c_str()) == S_OK, "a thumbnail can be written");
        thumbnail->Release();
        image->Release();
    }
    return 0;
}
