#include "ZELPictureFile.h"
#include "ZELImageFileIO.h"
#include "ZELPNGReader.h"
#include "ZELPixelImage.h"

#include <OpenImageIO/imageio.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

// Linear light 0 ... 1 to 8-bit sRGB, 4096 steps.
const std::array<unsigned char, 4097>& SRGBTable()
{
    static const std::array<unsigned char, 4097> table = [] {
        std::array<unsigned char, 4097> t{};
        for (int i = 0; i <= 4096; ++i) {
            const double v = i / 4096.0;
            const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
            t[i] = static_cast<unsigned char>(std::lround(std::clamp(s, 0.0, 1.0) * 255.0));
        }
        return t;
    }();
    return table;
}

unsigned char EncodeLinear(float v)
{
    if (!(v > 0.0f)) // NaN too
        return 0;
    if (v >= 1.0f)
        return 255;
    return SRGBTable()[static_cast<int>(v * 4096.0f + 0.5f)];
}

unsigned char EncodeAlpha(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 1.0f ? 255 : static_cast<unsigned char>(v * 255.0f + 0.5f);
}

// 8-bit sRGB to linear light, for the float formats.
float DecodeSRGB(unsigned char v)
{
    const double s = v / 255.0;
    return static_cast<float>(s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
}

bool IsFloat(OIIO::TypeDesc type)
{
    return type.basetype == OIIO::TypeDesc::FLOAT || type.basetype == OIIO::TypeDesc::HALF ||
           type.basetype == OIIO::TypeDesc::DOUBLE;
}

// Millimetres per pixel from the resolution attributes; false when the file gives none.
bool PixelSizeOf(const OIIO::ImageSpec& header, float& xMm, float& yMm)
{
    const float xr = header.get_float_attribute("XResolution", 0.0f);
    const float yr = header.get_float_attribute("YResolution", xr);
    const std::string unit = header.get_string_attribute("ResolutionUnit", "");
    float mmPerUnit = 0.0f;
    if (unit == "in" || unit == "inch")
        mmPerUnit = 25.4f;
    else if (unit == "cm")
        mmPerUnit = 10.0f;
    else if (unit == "mm")
        mmPerUnit = 1.0f;
    else if (unit == "m")
        mmPerUnit = 1000.0f;
    if (mmPerUnit == 0.0f || !(xr > 0.0f) || !(yr > 0.0f) || !std::isfinite(xr) || !std::isfinite(yr))
        return false;
    xMm = mmPerUnit / xr;
    yMm = mmPerUnit / yr;
    return std::isfinite(xMm) && std::isfinite(yMm) && xMm > 0.0f && yMm > 0.0f;
}

// OpenImageIO gathers its readers' messages in one text, a line each: a damaged TIFF gives
// one per strip it cannot read (hundreds for one file). The trace takes one line: the
// first message and how many followed it.
std::string OneLine(const std::string& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    std::string first = text.substr(0, end);
    std::size_t more = 0;
    for (std::size_t at = end; at != std::string::npos && at < text.size();) {
        const std::size_t begin = text.find_first_not_of("\r\n", at);
        if (begin == std::string::npos)
            break;
        ++more;
        at = text.find_first_of("\r\n", begin);
    }
    if (more > 0)
        first += " (and " + std::to_string(more) + (more == 1 ? " more message)" : " more messages)");
    return first;
}

const unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes of a file as the chunk walk below takes them, from the start forwards: a whole
// file in memory, or an open file read in steps.
class BytesInMemory
{
public:
    BytesInMemory(const unsigned char* bytes, std::size_t size) : _bytes(bytes), _size(size) {}
    long long Size() const { return static_cast<long long>(_size); }
    // The next `n` bytes, or null past the end.
    const unsigned char* Take(std::size_t n)
    {
        if (n > _size - _at)
            return nullptr;
        const unsigned char* p = _bytes + _at;
        _at += n;
        return p;
    }
    bool Skip(std::size_t n) { return Take(n) != nullptr; }

private:
    const unsigned char* _bytes;
    std::size_t _size, _at = 0;
};

class BytesOfFile
{
public:
    explicit BytesOfFile(std::FILE* f) : _f(f)
    {
        if (std::fseek(f, 0, SEEK_END) == 0)
            _size = std::ftell(f);
        if (std::fseek(f, 0, SEEK_SET) != 0)
            _size = -1;
    }
    long long Size() const { return _size; }
    const unsigned char* Take(std::size_t n)
    {
        _buffer.resize(std::max(_buffer.size(), n));
        return std::fread(_buffer.data(), 1, n, _f) == n ? _buffer.data() : nullptr;
    }
    bool Skip(std::size_t n) { return std::fseek(_f, static_cast<long>(n), SEEK_CUR) == 0; }

private:
    std::FILE* _f;
    long long _size = -1;
    std::vector<unsigned char> _buffer;
};

constexpr std::size_t StepSize = 64 * 1024;

// True (with the reason in `why`) for a file that starts as a PNG file and whose chunk
// list is cut short or damaged: chunks past its end or no IEND, a header of impossible
// values or beyond the decoding limit, a palette picture without its palette, a critical
// chunk whose CRC does not match (with `pictureData` false only the chunks before the
// picture data, which opening a file reads, are checked whole).
template <class Bytes>
bool IsDamagedPNG(Bytes& in, std::string& why, bool pictureData)
{
    // A PNG file is its signature and a list of chunks (length, type, data, CRC): the
    // header IHDR first, IEND last. The chunk list is walked here before any reader sees
    // the file, so that a damaged file is refused with a reason a user can act on, before
    // anything is decoded: lengths that fit in the file and reach IEND (a download cut
    // short), a header of values a PNG can have, a palette where a palette picture needs
    // one, and the CRC of every critical chunk (a damaged byte). Opening a PNG file to
    // tell its format goes through OpenImageIO, whose PNG reader lets libpng print to the
    // standard error, so the chunks before the picture data are all checked here. What
    // remains (wrong compressed data under right CRCs, a chunk of an invalid type after
    // the picture data has begun) is found by our libpng reader, whose messages come back
    // as the reason.
    const unsigned char* const signature = kPNGSignature;
    constexpr long kMaxChunks = 4000000;
    const long long size = in.Size();
    const std::size_t got = static_cast<std::size_t>(std::clamp<long long>(size, 0, 8));
    const unsigned char* head = got > 0 ? in.Take(got) : nullptr;
    if (!head)
        return false;
    if (got >= 4 && std::memcmp(head, signature, 4) == 0 && (got < 8 || std::memcmp(head, signature, 8) != 0)) {
        // What a transfer as text or a cut leaves of a PNG file's signature.
        why = "its data is damaged: a PNG signature cut short or altered (as a transfer as text alters it)";
        return true;
    }
    if (got != 8 || std::memcmp(head, signature, 8) != 0)
        return false; // not a PNG file: for the readers to tell
    const auto be32 = [](const unsigned char* b) {
        return (static_cast<unsigned long>(b[0]) << 24) | (static_cast<unsigned long>(b[1]) << 16) |
               (static_cast<unsigned long>(b[2]) << 8) | b[3];
    };
    long long at = 8;
    int colourType = -1;
    bool palette = false, data = false, pixels = false; // pixels: an IDAT that is not empty
    for (long chunks = 0; chunks < kMaxChunks; ++chunks) {
        unsigned char chunk[8];
        const unsigned char* took = at + 12 <= size ? in.Take(8) : nullptr;
        if (took)
            std::memcpy(chunk, took, 8);
        if (!took) {
            why = "its data is incomplete: a PNG file whose chunks run past its end or have no IEND";
            return true;
        }
        const unsigned long length = be32(chunk);
        const std::string type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (length > 0x7FFFFFFFul || at + 12 + static_cast<long long>(length) > size) {
            why = "its data is incomplete: a PNG file whose chunks run past its end or have no IEND";
            return true;
        }
        // The reader stops at a chunk type that is not four letters and at a critical chunk
        // it does not know, before the picture data; after it, it reads no further.
        if (!data) {
            const bool letters = std::all_of(chunk + 4, chunk + 8, [](unsigned char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
            if (!letters) {
                why = "its data is damaged: a chunk of an invalid type";
                return true;
            }
            if (chunk[4] <= 'Z' && type != "IHDR" && type != "PLTE" && type != "IDAT" && type != "IEND") {
                why = "its data is damaged: a critical chunk " + type + " that no PNG reader knows";
                return true;
            }
        }
        // Critical chunks (a capital first letter) are checked whole; the reader skips the
        // others it does not know and only warns about theirs.
        // Opening a file reads the chunks up to the picture data; reading it, all of them.
        const bool critical = chunk[4] >= 'A' && chunk[4] <= 'Z' && (pictureData || !data) &&
                              !(type == "IDAT" && !pictureData);
        unsigned long crc = crc32(0L, chunk + 4, 4);
        unsigned char ihdr[13] = {};
        if (!critical && type != "IHDR" && !in.Skip(length)) {
            why = "its data could not be read";
            return true;
        }
        for (unsigned long left = critical || type == "IHDR" ? length : 0; left > 0;) {
            const std::size_t step = std::min<unsigned long>(left, StepSize);
            const unsigned char* part = in.Take(step);
            if (!part) {
                why = "its data could not be read";
                return true;
            }
            if (critical)
                crc = crc32(crc, part, static_cast<uInt>(step));
            if (type == "IHDR" && left == length)
                std::memcpy(ihdr, part, std::min<std::size_t>(step, sizeof ihdr));
            left -= step;
        }
        const unsigned char* stored = in.Take(4);
        if (!stored) {
            why = "its data is incomplete: a PNG file whose chunks run past its end or have no IEND";
            return true;
        }
        if (critical && crc != be32(stored)) {
            why = "its data is damaged: the CRC of its " + type + " chunk does not match";
            return true;
        }
        if (chunks == 0 && type != "IHDR") {
            why = "its data is damaged: a PNG file that does not begin with its header (IHDR)";
            return true;
        }
        if (type == "IHDR") {
            if (chunks != 0 || length != 13) {
                why = "its data is damaged: a PNG header (IHDR) out of place or of a wrong length";
                return true;
            }
            const unsigned long w = be32(ihdr), h = be32(ihdr + 4);
            const int depth = ihdr[8];
            colourType = ihdr[9];
            const bool depthFits = (colourType == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                                   (colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                                   ((colourType == 2 || colourType == 4 || colourType == 6) && (depth == 8 || depth == 16));
            if (w == 0 || h == 0 || w > 0x7FFFFFFFul || h > 0x7FFFFFFFul) {
                why = "its header gives no usable size (" + std::to_string(w) + " x " + std::to_string(h) + ")";
                return true;
            }
            if (w > static_cast<unsigned long>(ZELPixelImage::MaxSide) || h > static_cast<unsigned long>(ZELPixelImage::MaxSide) ||
                static_cast<unsigned long long>(w) * h > ZELPixelImage::MaxDecodePixels) {
                why = "its size " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the decoding limit";
                return true;
            }
            if (!depthFits || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) {
                why = "its header is invalid: colour type " + std::to_string(colourType) + ", bit depth " +
                      std::to_string(depth) + ", methods " + std::to_string(ihdr[10]) + "/" +
                      std::to_string(ihdr[11]) + "/" + std::to_string(ihdr[12]);
                return true;
            }
        } else if (type == "PLTE") {
            if (length == 0 || length % 3 != 0 || length > 3 * 256) {
                why = "its data is damaged: a palette of " + std::to_string(length) + " bytes";
                return true;
            }
            if (palette && !data) {
                why = "its data is damaged: a second palette (PLTE)";
                return true;
            }
            palette = true;
        } else if (type == "IDAT") {
            if (colourType == 3 && !palette) {
                why = "its data is damaged: a palette picture without its palette";
                return true;
            }
            data = true;
            pixels = pixels || length > 0;
        } else if (type == "IEND") {
            if (!pixels) {
                why = "its data is incomplete: a PNG file without picture data (IDAT)";
                return true;
            }
            return false;
        }
        at += 12 + static_cast<long long>(length);
    }
    why = "its data is damaged: a PNG file of more than " + std::to_string(kMaxChunks) + " chunks";
    return true;
}

} // namespace

bool ZELPictureFile::IsUnreadableDDS(const char* path)
{
    // An uncompressed DDS texture describes its channels by bit masks. The DDS reader
    // finds each channel's shift by stepping through its mask and never ends on a mask of
    // 0, so a texture whose flags name a channel with an empty (or broken) mask is refused
    // here, from its 128-byte header.
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    unsigned char h[128] = {};
    const std::size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (got < 4 || std::memcmp(h, "DDS ", 4) != 0)
        return false;
    if (got < sizeof h)
        return true;
    auto word = [&h](int at) {
        return static_cast<unsigned>(h[at]) | static_cast<unsigned>(h[at + 1]) << 8 |
               static_cast<unsigned>(h[at + 2]) << 16 | static_cast<unsigned>(h[at + 3]) << 24;
    };
    const unsigned flags = word(80), bits = word(88);
    const unsigned red = word(92), green = word(96), blue = word(100), alpha = word(104);
    constexpr unsigned kAlphaPixels = 0x1, kAlpha = 0x2, kFourCC = 0x4, kRGB = 0x40, kLuminance = 0x20000;
    if (flags & kFourCC)
        return false;
    // A usable mask is one run of ones.
    auto usable = [](unsigned mask) {
        if (mask == 0)
            return false;
        while (!(mask & 1u))
            mask >>= 1;
        return (mask & (mask + 1)) == 0;
    };
    if (bits == 0 || bits > 32 || bits % 8 != 0)
        return true;
    if ((flags & kRGB) && !(usable(red) && usable(green) && usable(blue)))
        return true;
    if ((flags & kLuminance) && !usable(red))
        return true;
    if ((flags & (kAlphaPixels | kAlpha)) && !usable(alpha))
        return true;
    return false;
}

bool ZELPictureFile::IsDamagedEXR(const char* path, std::string& why)
{
    // An OpenEXR file is its magic number, a version word, then one header per part (one
    // part unless the version says several): attributes of a name, a type name (each ended
    // by a 0 byte) and a 4-byte size before the value, the header ended by an empty name,
    // the list of parts by an empty header. Every value must lie within the file.
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    struct Closer
    {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    unsigned char head[8] = {};
    if (std::fread(head, 1, 8, f) != 8 || head[0] != 0x76 || head[1] != 0x2F || head[2] != 0x31 || head[3] != 0x01)
        return false; // not an OpenEXR file: for the readers to tell
    if (std::fseek(f, 0, SEEK_END) != 0)
        return false;
    const long long size = std::ftell(f);
    if (std::fseek(f, 8, SEEK_SET) != 0)
        return false;
    constexpr unsigned kMultiPart = 0x1000;
    const bool multiPart = (head[5] << 8 | head[4]) & kMultiPart;
    const auto cut = [&why] {
        why = "its data is incomplete: an OpenEXR header cut short";
        return true;
    };
    // A name or a type name: true when it ends within the file and is not empty.
    const auto readName = [f](std::string& text) {
        text.clear();
        for (int c; (c = std::fgetc(f)) != 0;) {
            if (c == EOF || text.size() >= 255)
                return false;
            text += static_cast<char>(c);
        }
        return true;
    };
    std::string name, type;
    for (bool firstHeader = true;; firstHeader = false) {
        int attributes = 0;
        for (;; ++attributes) {
            if (!readName(name))
                return cut();
            if (name.empty())
                break;
            unsigned char length[4];
            if (!readName(type) || type.empty() || std::fread(length, 1, 4, f) != 4)
                return cut();
            const long long value = static_cast<long long>(static_cast<std::int32_t>(
                static_cast<std::uint32_t>(length[0]) | static_cast<std::uint32_t>(length[1]) << 8 |
                static_cast<std::uint32_t>(length[2]) << 16 | static_cast<std::uint32_t>(length[3]) << 24));
            const long long at = std::ftell(f);
            if (value < 0 || at < 0 || value > size - at) {
                why = "its data is damaged: the OpenEXR attribute \"" + name + "\" claims " + std::to_string(value) +
                      " bytes, more than the file holds";
                return true;
            }
            if (std::fseek(f, static_cast<long>(value), SEEK_CUR) != 0)
                return cut();
        }
        // One header, or the empty one that ends the list of parts.
        if (!multiPart || (attributes == 0 && !firstHeader))
            return false;
    }
}

bool ZELPictureFile::StartsAsPNG(const unsigned char* head, std::size_t size)
{
    // Four bytes are enough: what a transfer as text leaves of the signature is refused as
    // a damaged PNG file, not handed to the other readers.
    return head && size >= 4 && std::memcmp(head, kPNGSignature, 4) == 0;
}

ZELPixelImage* ZELPictureFile::ReadPNG(const unsigned char* bytes, std::size_t size, const char* path,
                                       std::string& error)
{
    BytesInMemory in(bytes, size);
    if (IsDamagedPNG(in, error, true))
        return nullptr;
    ZELPixelImage* png = nullptr;
    switch (ZELPNGReader::Read(bytes, size, path, png, error)) {
    case ZELPNGReader::Result::Read:
        return png;
    case ZELPNGReader::Result::Refused:
        return nullptr;
    case ZELPNGReader::Result::NotPNG:
        break;
    }
    // A whole signature is checked above; anything shorter was refused there.
    error = "not a picture file that can be read";
    return nullptr;
}

ZELPixelImage* ZELPictureFile::Read(const char* path, std::string& error)
{
    ZELImageFileIO::Bytes bytes;
    switch (ZELImageFileIO::ReadAllIf(path, ZELPixelImage::MaxFileBytes, 8, StartsAsPNG, bytes, error)) {
    case ZELImageFileIO::Outcome::Whole:
        return ReadPNG(bytes.data.get(), bytes.size, path, error);
    case ZELImageFileIO::Outcome::NotWanted:
        return ReadOther(path, error);
    case ZELImageFileIO::Outcome::Failed:
        break;
    }
    return nullptr;
}

ZELPixelImage* ZELPictureFile::ReadOther(const char* path, std::string& error)
{
    if (IsDamagedEXR(path, error))
        return nullptr;
    if (IsUnreadableDDS(path)) {
        error = "a DDS texture whose pixel format cannot be read (channel masks or bit count)";
        return nullptr;
    }
    try {
        // Colours come with straight (unassociated) alpha, as the pixel images keep them;
        // readers of formats that store it so leave it so with this setting.
        OIIO::ImageSpec config;
        config.attribute("oiio:UnassociatedAlpha", 1);
        auto in = OIIO::ImageInput::open(path, &config);
        if (!in) {
            const std::string why = OneLine(OIIO::geterror());
            error = "not a picture file that can be read" + (why.empty() ? std::string() : ": " + why);
            return nullptr;
        }
        const OIIO::ImageSpec header = in->spec();
        const int w = header.width, h = header.height, n = header.nchannels;
        if (w <= 0 || h <= 0 || n <= 0 || header.depth > 1) {
            error = "its header gives no usable size";
            return nullptr;
        }
        if (w > ZELPixelImage::MaxSide || h > ZELPixelImage::MaxSide ||
            std::size_t(w) * std::size_t(h) > ZELPixelImage::MaxDecodePixels) {
            error = "its size " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the decoding limit";
            return nullptr;
        }

        // Channels kept: grey, grey + alpha, RGB or RGBA.
        int keep = 3;
        ZELPixelImageFormat format = ZELPixelImageRGB;
        if (n == 1) {
            keep = 1;
            format = ZELPixelImageL;
        } else if (n == 2) {
            keep = 2;
            format = ZELPixelImageLA;
        } else if (n >= 4 && header.alpha_channel == 3) {
            keep = 4;
            format = ZELPixelImageRGBA;
        }
        const int alphaIndex = (format == ZELPixelImageLA || format == ZELPixelImageRGBA) ? keep - 1 : -1;
        // Formats that store associated alpha (EXR) give premultiplied colours: divided out below.
        const bool associated = alphaIndex >= 0 && header.get_int_attribute("oiio:UnassociatedAlpha", 0) == 0;

        auto* image = new ZELPixelImage(w, h, format);
        if (!image->IsValid()) {
            image->Release();
            error = "no memory for its pixels";
            return nullptr;
        }
        unsigned char* pixels = image->GetPixelsToModify();
        const std::size_t rowBytes = std::size_t(w) * keep;
        const bool floats = IsFloat(header.format);
        const bool tiled = header.tile_width > 0;
        const int band = tiled ? std::max(1, header.tile_height) : 64;
        std::vector<unsigned char> bytes;
        std::vector<float> values;
        for (int y0 = 0; y0 < h; y0 += band) {
            const int y1 = std::min(h, y0 + band);
            const std::size_t count = std::size_t(y1 - y0) * rowBytes;
            const OIIO::TypeDesc type = floats ? OIIO::TypeDesc::FLOAT : OIIO::TypeDesc::UINT8;
            void* data = nullptr;
            if (floats) {
                values.resize(count);
                data = values.data();
            } else {
                bytes.resize(count);
                data = bytes.data();
            }
            const bool ok =
                tiled ? in->read_tiles(0, 0, header.x, header.x + w, header.y + y0, header.y + y1,
                                       header.z, header.z + 1, 0, keep, type, data)
                      : in->read_scanlines(0, 0, header.y + y0, header.y + y1, header.z, 0, keep, type, data);
            // The TIFF reader goes on past a strip it cannot read (cut short, at an offset past
            // the file's end, of a wrong byte count) and reports the band read: its message
            // tells the damage.
            if (!ok || in->has_error()) {
                const std::string why = OneLine(in->geterror());
                image->Release();
                error = "its pixel data cannot be read" + (why.empty() ? std::string() : ": " + why);
                return nullptr;
            }
            // File rows run downwards from the top; ours run upwards.
            for (int y = y0; y < y1; ++y) {
                unsigned char* out = pixels + std::size_t(h - 1 - y) * rowBytes;
                const std::size_t from = std::size_t(y - y0) * rowBytes;
                if (!floats) {
                    std::memcpy(out, bytes.data() + from, rowBytes);
                    continue;
                }
                for (std::size_t i = 0; i < rowBytes; ++i) {
                    const bool isAlpha = alphaIndex >= 0 && int(i % keep) == alphaIndex;
                    float v = values[from + i];
                    if (associated && !isAlpha) {
                        const float a = values[from + i - i % keep + alphaIndex];
                        v = a > 0.0f ? v / a : 0.0f;
                    }
                    out[i] = isAlpha ? EncodeAlpha(v) : EncodeLinear(v);
                }
            }
            if (associated && !floats)
                for (int y = y0; y < y1; ++y) {
                    unsigned char* p = pixels + std::size_t(h - 1 - y) * rowBytes;
                    for (int x = 0; x < w; ++x, p += keep) {
                        const int a = p[alphaIndex];
                        for (int c = 0; c < alphaIndex; ++c)
                            p[c] = static_cast<unsigned char>(a > 0 ? std::min(255, (p[c] * 255 + a / 2) / a) : 0);
                    }
                }
        }
        float xMm = 0, yMm = 0;
        if (PixelSizeOf(header, xMm, yMm)) {
            image->SetXPixelSize(xMm);
            image->SetYPixelSize(yMm);
        } else {
            image->ClearPixelSize();
        }
        return image;
    } catch (const std::exception& e) {
        error = std::string("the reader failed: ") + e.what();
    } catch (...) {
        error = "the reader failed";
    }
    return nullptr;
}

bool ZELPictureFile::ReadFormat(const char* path, Format& format, std::string& error)
{
    format = Format();
    // The PNG reader reads chunks past the header when it opens a file: the same guard as
    // for reading, over the chunks before the picture data.
    if (std::FILE* f = std::fopen(path, "rb")) {
        BytesOfFile in(f);
        const bool damaged = IsDamagedPNG(in, error, false);
        std::fclose(f);
        if (damaged)
            return false;
    }
    if (IsDamagedEXR(path, error))
        return false;
    if (IsUnreadableDDS(path)) {
        error = "a DDS texture whose pixel format cannot be read (channel masks or bit count)";
        return false;
    }
    try {
        auto in = OIIO::ImageInput::open(path);
        if (!in) {
            const std::string why = OneLine(OIIO::geterror());
            error = "not a picture file that can be read" + (why.empty() ? std::string() : ": " + why);
            return false;
        }
        const OIIO::ImageSpec& header = in->spec();
        format.name = in->format_name();
        format.channels = header.nchannels;
        format.bitsPerChannel = static_cast<int>(header.format.size() * 8);
        format.floating = IsFloat(header.format);
        // A reader that keeps the stored depth in its metadata (PNG, TIFF at 1 ... 16 bits)
        // says it better than the type it hands the pixels in.
        const int stored = header.get_int_attribute("oiio:BitsPerSample", 0);
        if (stored > 0 && !format.floating)
            format.bitsPerChannel = stored;
        in->close();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "the picture reader failed";
    }
    return false;
}

bool ZELPictureFile::CanWrite(const std::string& format)
{
    try {
        return OIIO::ImageOutput::create(format) != nullptr;
    } catch (...) {
        return false;
    }
}

bool ZELPictureFile::Write(const ZELPixelImage& image, const std::string& format, const std::string& path,
                           std::string& error)
{
    const std::string temporary = ZELImageFileIO::TemporaryNameFor(path);
    try {
        auto out = OIIO::ImageOutput::create(format);
        if (!out) {
            error = "no writer for the format \"" + format + "\"";
            OIIO::geterror();
            return false;
        }
        const int w = image.GetWidth(), h = image.GetHeight(), n = image.GetbytesPerPixel();
        // High-dynamic-range formats hold linear light: the 8-bit sRGB pixels are decoded
        // into floats for them, the inverse of what reading does.
        const bool linear = format == "hdr" || format == "exr";
        OIIO::ImageSpec header(w, h, n, linear ? OIIO::TypeDesc::FLOAT : OIIO::TypeDesc::UINT8);
        if (n == 2 || n == 4) {
            header.alpha_channel = n - 1;
            // Our colours carry straight alpha; writers that can store it so keep it so.
            header.attribute("oiio:UnassociatedAlpha", 1);
        }
        if (image.HasPixelSize()) {
            header.attribute("XResolution", 25.4f / image.GetXPixelSize());
            header.attribute("YResolution", 25.4f / image.GetYPixelSize());
            header.attribute("ResolutionUnit", "in");
        }
        if (!out->open(temporary, header)) {
            error = "cannot create it: " + OneLine(out->geterror());
            std::remove(temporary.c_str());
            return false;
        }
        // Our rows run upwards: hand the rows over from the top one with a negative stride.
        const OIIO::stride_t row = OIIO::stride_t(w) * n;
        const unsigned char* top = image.GetPixels() + std::size_t(h - 1) * w * n;
        bool written = false;
        if (linear) {
            std::vector<float> values(std::size_t(w) * h * n);
            const unsigned char* pixels = image.GetPixels();
            for (std::size_t i = 0; i < values.size(); ++i) {
                const bool isAlpha = header.alpha_channel >= 0 && int(i % n) == header.alpha_channel;
                // These formats keep associated alpha: colours are premultiplied.
                const float a = header.alpha_channel >= 0 ? pixels[i - i % n + header.alpha_channel] / 255.0f : 1.0f;
                values[i] = isAlpha ? pixels[i] / 255.0f : DecodeSRGB(pixels[i]) * a;
            }
            const float* topValues = values.data() + std::size_t(h - 1) * w * n;
            written = out->write_image(OIIO::TypeDesc::FLOAT, topValues, OIIO::stride_t(n * sizeof(float)),
                                       -row * OIIO::stride_t(sizeof(float)));
        } else {
            written = out->write_image(OIIO::TypeDesc::UINT8, top, n, -row);
        }
        const std::string why = OneLine(out->geterror());
        const bool closed = out->close();
        if (!written || !closed) {
            error = "cannot write it" + (why.empty() ? std::string() : ": " + why);
            std::remove(temporary.c_str());
            return false;
        }
    } catch (const std::exception& e) {
        error = std::string("the writer failed: ") + e.what();
        std::remove(temporary.c_str());
        return false;
    }
    return ZELImageFileIO::Commit(temporary, path, error);
}
