#include "ZELRbaImageServices.h"

#include "QRNSysTrace.h"
#include "ZELFileServices.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELPictureFile.h"
#include "ZELPixelImage.h"
#include "ZELResourceLocator.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t DDSMagicSize = 4;
constexpr std::size_t DDSHeaderSize = 124;
constexpr std::size_t DDSPixelFormatSize = 32;
constexpr std::size_t DDSDX10HeaderSize = 20;
constexpr std::size_t DDSFullHeader = DDSMagicSize + DDSHeaderSize + DDSDX10HeaderSize;

// Header fields, by byte offset from the start of the file.
constexpr std::size_t OffSize = 4, OffHeight = 12, OffWidth = 16, OffMipCount = 28, OffPfSize = 76, OffPfFlags = 80,
                      OffFourCC = 84, OffBitCount = 88, OffDxgi = 128;

constexpr unsigned DDPF_FOURCC = 0x4;
constexpr unsigned DDPF_RGB = 0x40;
constexpr unsigned DDPF_ALPHA = 0x2;
constexpr unsigned DDPF_LUMINANCE = 0x20000;
constexpr unsigned DDPF_YUV = 0x200;

unsigned Le32(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
}

constexpr unsigned FourCC(const char (&s)[5])
{
    return unsigned(static_cast<unsigned char>(s[0])) | (unsigned(static_cast<unsigned char>(s[1])) << 8) |
           (unsigned(static_cast<unsigned char>(s[2])) << 16) | (unsigned(static_cast<unsigned char>(s[3])) << 24);
}

// Bytes of one 4 x 4 block for the block-compressed codes; 0 for the others.
unsigned long long BlockBytes(int code, unsigned fourcc, unsigned dxgi)
{
    switch (code) {
    case ZELRbaDDSBC1: return 8;
    case ZELRbaDDSBC2BC3: return 16;
    case ZELRbaDDSBC4BC5:
        return (fourcc == FourCC("ATI1") || fourcc == FourCC("BC4U") || fourcc == FourCC("BC4S") ||
                (dxgi >= 79 && dxgi <= 81))
                   ? 8
                   : 16;
    case ZELRbaDDSBC6HBC7: return 16;
    default: return 0;
    }
}

int CodeOfDxgi(unsigned dxgi)
{
    if (dxgi >= 70 && dxgi <= 72) return ZELRbaDDSBC1;
    if (dxgi >= 73 && dxgi <= 78) return ZELRbaDDSBC2BC3;
    if (dxgi >= 79 && dxgi <= 84) return ZELRbaDDSBC4BC5;
    if (dxgi >= 94 && dxgi <= 99) return ZELRbaDDSBC6HBC7;
    if ((dxgi >= 1 && dxgi <= 67) || (dxgi >= 85 && dxgi <= 93)) return ZELRbaDDSUncompressed;
    if (dxgi == 0) return ZELRbaDDSBadHeader; // DXGI_FORMAT_UNKNOWN: no pixels to speak of
    return ZELRbaDDSOther;
}

int CodeOfFourCC(unsigned fourcc)
{
    if (fourcc == FourCC("DXT1")) return ZELRbaDDSBC1;
    if (fourcc == FourCC("DXT2") || fourcc == FourCC("DXT3") || fourcc == FourCC("DXT4") || fourcc == FourCC("DXT5"))
        return ZELRbaDDSBC2BC3;
    if (fourcc == FourCC("ATI1") || fourcc == FourCC("ATI2") || fourcc == FourCC("BC4U") || fourcc == FourCC("BC4S") ||
        fourcc == FourCC("BC5U") || fourcc == FourCC("BC5S"))
        return ZELRbaDDSBC4BC5;
    // Direct3D 9 format numbers written as a FourCC: the float and 16-bit layouts.
    if (fourcc == 36 || fourcc == 110 || fourcc == 111 || fourcc == 112 || fourcc == 113 || fourcc == 114 ||
        fourcc == 115 || fourcc == 116)
        return ZELRbaDDSUncompressed;
    return ZELRbaDDSOther;
}

bool IsSvg(const ZELUnicodeString& path)
{
    ZELUnicodeString name, ext;
    ZELSplitNameAndExtension(path, name, ext);
    std::string e = ext.ConvertToUtf8();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Compressed drawings (svgz) are not taken: their size on disk says nothing of what
    // they expand to.
    return e == "svg";
}

ZELPixelImage* DrawSvg(const std::string& file, int size)
{
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec || bytes > ZELRbaImageServices::MaxSvgFileBytes) {
        ZELHostTrace().Warning("drawing \"%s\" not read: larger than %zu bytes", file.c_str(),
                               ZELRbaImageServices::MaxSvgFileBytes);
        return nullptr;
    }
    QSvgRenderer renderer(QString::fromStdString(file));
    if (!renderer.isValid())
        return nullptr;
    QSizeF own = renderer.defaultSize();
    if (own.width() <= 0 || own.height() <= 0)
        own = renderer.viewBoxF().size();
    if (!(own.width() > 0) || !(own.height() > 0))
        return nullptr;
    double w = own.width(), h = own.height();
    if (size > 0) {
        const double scale = double(size) / std::max(w, h);
        w *= scale;
        h *= scale;
    }
    const int iw = std::clamp(static_cast<int>(std::lround(w)), 1, ZELRbaImageServices::MaxSvgSide);
    const int ih = std::clamp(static_cast<int>(std::lround(h)), 1, ZELRbaImageServices::MaxSvgSide);
    QImage image(iw, ih, QImage::Format_RGBA8888);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, iw, ih));
    }
    auto* picture = new ZELPixelImage(iw, ih, ZELPixelImageRGBA);
    if (!picture->IsValid()) {
        picture->Release();
        return nullptr;
    }
    // A drawing records no resolution.
    picture->ClearPixelSize();
    // Our rows run upwards: row 0 of the picture is the drawing's bottom line.
    unsigned char* out = picture->GetPixelsToModify();
    const std::size_t stride = std::size_t(iw) * 4;
    for (int y = 0; y < ih; ++y)
        std::memcpy(out + std::size_t(ih - 1 - y) * stride, image.constScanLine(y), stride);
    return picture;
}

} // namespace

int ZELRbaImageServices::GetProjectionPath(ZELIPLMDmtDocument* document, ZELUnicodeString& path)
{
    path = ZELUnicodeString();
    if (!document)
        return ZELPLMFileNone;
    return document->GetFile(path);
}

int ZELRbaImageServices::FindImageInPaths(int where, const ZELUnicodeString& name, ZELUnicodeString& found,
                                          const ZELListValZELUnicodeString* folders)
{
    found = ZELUnicodeString();
    const ZELString resourceName(name.ConvertToUtf8());
    if (!ZELResourceLocator::IsValidName(resourceName))
        return -1;
    int position = 0;
    std::error_code ec;
    if (folders) {
        for (const ZELUnicodeString& folder : *folders) {
            const std::string dir = ZELNormalizePath(folder.c_str());
            if (!dir.empty()) {
                const fs::path candidate = fs::path(dir) / name.ConvertToUtf8();
                if (fs::is_regular_file(candidate, ec)) {
                    found = ZELUnicodeString(candidate.string());
                    return position;
                }
            }
            ++position;
        }
    }
    if (where != 1)
        return -1;
    for (const std::string& dir : ZELResourceLocator::GetSearchPath()) {
        const fs::path candidate = fs::path(dir) / name.ConvertToUtf8();
        if (fs::is_regular_file(candidate, ec)) {
            found = ZELUnicodeString(candidate.string());
            return position;
        }
        ++position;
    }
    return -1;
}

void ZELRbaImageServices::SplitPath(const ZELUnicodeString& path, ZELUnicodeString& name, ZELUnicodeString& extension)
{
    ZELSplitNameAndExtension(path, name, extension);
}

int ZELRbaImageServices::CheckDDSHeader(const unsigned char* b, std::size_t size, unsigned long long fileSize)
{
    if (!b || size < DDSMagicSize)
        return size == 0 || !b ? ZELRbaDDSTruncated : (std::memcmp(b, "DDS ", size) == 0 ? ZELRbaDDSTruncated : ZELRbaDDSNotDDS);
    if (std::memcmp(b, "DDS ", 4) != 0)
        return ZELRbaDDSNotDDS;
    if (size < DDSMagicSize + DDSHeaderSize)
        return ZELRbaDDSTruncated;
    const unsigned headerSize = Le32(b + OffSize);
    const unsigned height = Le32(b + OffHeight);
    const unsigned width = Le32(b + OffWidth);
    const unsigned mips = Le32(b + OffMipCount);
    const unsigned pfSize = Le32(b + OffPfSize);
    const unsigned pfFlags = Le32(b + OffPfFlags);
    const unsigned fourcc = Le32(b + OffFourCC);
    const unsigned bits = Le32(b + OffBitCount);
    if (headerSize != DDSHeaderSize || pfSize != DDSPixelFormatSize)
        return ZELRbaDDSBadHeader;
    if (width == 0 || height == 0 || width > 65536 || height > 65536 || mips > 32)
        return ZELRbaDDSBadHeader;

    int code;
    unsigned dxgi = 0;
    std::size_t headers = DDSMagicSize + DDSHeaderSize;
    if (pfFlags & DDPF_FOURCC) {
        if (fourcc == FourCC("DX10")) {
            if (size < DDSFullHeader)
                return ZELRbaDDSTruncated;
            dxgi = Le32(b + OffDxgi);
            headers = DDSFullHeader;
            code = CodeOfDxgi(dxgi);
            if (code == ZELRbaDDSBadHeader)
                return code;
        } else {
            code = CodeOfFourCC(fourcc);
        }
    } else if (pfFlags & (DDPF_RGB | DDPF_LUMINANCE | DDPF_ALPHA | DDPF_YUV)) {
        if (bits == 0 || bits > 128 || bits % 8 != 0)
            return ZELRbaDDSBadHeader;
        code = (pfFlags & DDPF_YUV) ? ZELRbaDDSOther : ZELRbaDDSUncompressed;
    } else {
        return ZELRbaDDSBadHeader;
    }

    // The first image must be in the file: a header that promises more than the file
    // holds is a cut file (or a lie).
    unsigned long long first = 0;
    if (const unsigned long long block = BlockBytes(code, fourcc, dxgi))
        first = ((width + 3ull) / 4) * ((height + 3ull) / 4) * block;
    else if (!(pfFlags & DDPF_FOURCC) && bits)
        first = static_cast<unsigned long long>(width) * height * (bits / 8);
    if (fileSize < headers + first)
        return ZELRbaDDSTruncated;
    return code;
}

int ZELRbaImageServices::CheckDDSFormat(const ZELUnicodeString& path)
{
    const std::string file = ZELNormalizePath(path.c_str());
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec))
        return ZELRbaDDSCannotRead;
    const auto fileSize = fs::file_size(file, ec);
    if (ec)
        return ZELRbaDDSCannotRead;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return ZELRbaDDSCannotRead;
    unsigned char header[DDSFullHeader];
    const std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    return CheckDDSHeader(header, got, std::min<unsigned long long>(fileSize, got > 0 ? fileSize : 0));
}

ZELPixelImage* ZELRbaImageServices::CreatePixelImageFromFullPath(const ZELUnicodeString& path,
                                                                 const ZELListValZELUnicodeString& folders, int size)
{
    if (path.IsEmpty())
        return nullptr;
    std::string file = ZELNormalizePath(path.c_str());
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) && fs::path(file).is_relative()) {
        std::string located;
        for (const ZELUnicodeString& folder : folders) {
            const fs::path candidate = fs::path(ZELNormalizePath(folder.c_str())) / file;
            if (fs::is_regular_file(candidate, ec)) {
                located = candidate.string();
                break;
            }
        }
        if (located.empty())
            return nullptr;
        file = located;
    }
    if (!fs::is_regular_file(file, ec))
        return nullptr;
    if (IsSvg(ZELUnicodeString(file)))
        return DrawSvg(file, size);
    return ZELPixelImage::CreateFromFile(file.c_str());
}

bool ZELRbaImageServices::GetPictureFormat(const ZELUnicodeString& path, ZELUnicodeString& format,
                                           ZELUnicodeString& depth)
{
    format = depth = ZELUnicodeString();
    const std::string file = ZELNormalizePath(path.c_str());
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec))
        return false;
    if (IsSvg(path)) {
        format = "SVG";
        depth = "vector drawing";
        return true;
    }
    ZELPictureFile::Format f;
    std::string error;
    if (!ZELPictureFile::ReadFormat(file.c_str(), f, error))
        return false;
    std::string name = f.name == "openexr" ? std::string("EXR") : f.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    format = name;
    char text[64];
    std::snprintf(text, sizeof text, "%d bits%s x %d channel%s", f.bitsPerChannel, f.floating ? " float" : "",
                  f.channels, f.channels == 1 ? "" : "s");
    depth = text;
    return true;
}
