#include "ZELPNGReader.h"
#include "ZELPixelImage.h"

#include "QRNSysTrace.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// One read. libpng reports an error by calling the error function, which must not return:
// it jumps back to the read with the message kept. Everything that must be released lives
// here, outside the function that calls setjmp, so that no object in that function's
// frame is alive or changed across the jump.
struct Reading
{
    const unsigned char* bytes = nullptr; // the whole file
    std::size_t size = 0, at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* pixels = nullptr; // owned until handed to the image
    std::vector<png_bytep> rows;
    std::string error;    // libpng's error, or a reason of ours (`ours`)
    bool ours = false;
    std::string warnings; // what libpng said of the file, "; " between
    bool inPictureData = false;
    bool pictureDataWarned = false;
    int width = 0, height = 0, channels = 0;
    float xMm = 0.0f, yMm = 0.0f;

    ~Reading()
    {
        delete[] pixels;
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// libpng's own file reader says "Read Error" for a file that ends early: the same words
// here, where the file is in memory.
void ReadBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    if (length > r->size - r->at)
        png_error(png, "Read Error");
    std::memcpy(out, r->bytes + r->at, length);
    r->at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    auto* r = static_cast<Reading*>(png_get_error_ptr(png));
    r->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

// libpng's words for picture data that goes on past the last row: the picture itself is
// whole.
bool SaysDataGoesOn(const char* message)
{
    return std::strstr(message, "Too much image data") || std::strstr(message, "Extra compressed data");
}

void OnWarning(png_structp png, png_const_charp message)
{
    auto* r = static_cast<Reading*>(png_get_error_ptr(png));
    const char* text = message ? message : "unknown warning";
    if (!r->warnings.empty())
        r->warnings += "; ";
    r->warnings += text;
    r->pictureDataWarned = r->pictureDataWarned || (r->inPictureData && !SaysDataGoesOn(text));
}

// The chunks whose content changes nothing in the pixels read here: skipped unread, so
// that their damage or oddities (a text chunk with a bad checksum, a colour profile
// libpng doubts) cost nothing.
// Each name is four letters and a 0, as libpng takes them.
const png_byte kSkipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0"
                            "pCAL\0sCAL\0sBIT\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

enum Step { kRead, kRefused };

// Decodes into r.pixels, bottom row first. Only plain values live in this frame.
Step Run(Reading& r)
{
    if (setjmp(png_jmpbuf(r.png)))
        return kRefused;
    png_set_read_fn(r.png, &r, ReadBytes);
    png_set_sig_bytes(r.png, 8);
    png_set_user_limits(r.png, ZELPixelImage::MaxSide, ZELPixelImage::MaxSide);
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
    png_read_info(r.png, r.info);
    const png_uint_32 w = png_get_image_width(r.png, r.info), h = png_get_image_height(r.png, r.info);
    if (std::size_t(w) * std::size_t(h) > ZELPixelImage::MaxDecodePixels) {
        r.error = "its size " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the decoding limit";
        r.ours = true;
        return kRefused;
    }
    png_uint_32 xRes = 0, yRes = 0;
    int unit = 0;
    if (png_get_pHYs(r.png, r.info, &xRes, &yRes, &unit) && unit == PNG_RESOLUTION_METER && xRes > 0 && yRes > 0) {
        // Through dots per inch, as the other formats record it.
        r.xMm = 25.4f / (float(xRes) * 0.0254f);
        r.yMm = 25.4f / (float(yRes) * 0.0254f);
    }
    png_set_expand(r.png);
    png_set_scale_16(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    r.width = int(w);
    r.height = int(h);
    r.channels = png_get_channels(r.png, r.info);
    const std::size_t stride = std::size_t(w) * std::size_t(r.channels);
    if (r.channels < 1 || r.channels > 4 || png_get_rowbytes(r.png, r.info) != stride) {
        r.error = "its pixel layout cannot be read";
        r.ours = true;
        return kRefused;
    }
    r.pixels = new (std::nothrow) unsigned char[stride * h];
    if (!r.pixels) {
        r.error = "no memory for its pixels";
        r.ours = true;
        return kRefused;
    }
    // File rows run downwards from the top; ours run upwards.
    r.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        r.rows[y] = r.pixels + std::size_t(h - 1 - y) * stride;
    r.inPictureData = true;
    png_read_image(r.png, r.rows.data());
    r.inPictureData = false;
    if (r.pictureDataWarned) {
        r.error = r.warnings;
        return kRefused;
    }
    png_read_end(r.png, nullptr);
    return kRead;
}

} // namespace

ZELPNGReader::Result ZELPNGReader::Read(const unsigned char* bytes, std::size_t size, const char* name,
                                        ZELPixelImage*& image, std::string& error)
{
    image = nullptr;
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return Result::NotPNG;
    Reading r;
    r.bytes = bytes;
    r.size = size;
    r.at = 8;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnError, OnWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) {
        error = "the PNG reader could not start";
        return Result::Refused;
    }
    if (Run(r) != kRead) {
        error = r.ours ? r.error : "its data cannot be read: " + r.error;
        return Result::Refused;
    }
    static const ZELPixelImageFormat formats[] = {ZELPixelImageL, ZELPixelImageLA, ZELPixelImageRGB, ZELPixelImageRGBA};
    auto* decoded = new ZELPixelImage(r.width, r.height, formats[r.channels - 1], r.pixels, 1);
    r.pixels = nullptr; // the image has it, or freed it when it refused it
    if (!decoded->IsValid()) {
        decoded->Release();
        error = "no memory for its pixels";
        return Result::Refused;
    }
    if (std::isfinite(r.xMm) && std::isfinite(r.yMm) && r.xMm > 0.0f && r.yMm > 0.0f) {
        decoded->SetXPixelSize(r.xMm);
        decoded->SetYPixelSize(r.yMm);
    } else {
        decoded->ClearPixelSize();
    }
    if (!r.warnings.empty())
        ZELHostTrace().Info("picture file \"%s\" read; the PNG reader warned: %s", name ? name : "",
                           r.warnings.c_str());
    image = decoded;
    return Result::Read;
}
