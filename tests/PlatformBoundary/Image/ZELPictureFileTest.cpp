// Pictures from and to files: every format, row order, resolution, scaled JPEG decoding,
// refusal of bad files, resampling, insertion and safe writing.
#include "ZELGetImagePathName.h"
#include "ZELPixelImage.h"
#include "ZELReadJPEGPixelImage.h"
#include "ZELTraceTestSink.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct Rgba
{
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

Rgba ColorAt(const ZELPixelImage& image, int x, int y)
{
    Rgba c{-1, -1, -1, -1};
    image.GetColorAtPixel(x, y, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// A w x h picture whose pixel (x, y) is (x * 40, y * 50, 200 - x * 10) in RGB, alpha 255
// or, for RGBA, 255 - y * 60.
ZELPixelImage* MakeGradient(int w, int h, ZELPixelImageFormat format)
{
    auto* image = new ZELPixelImage(w, h, format);
    unsigned char* p = image->GetPixelsToModify();
    const int n = image->GetbytesPerPixel();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += n) {
            const unsigned char rgba[4] = {static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 50),
                                           static_cast<unsigned char>(200 - x * 10),
                                           static_cast<unsigned char>(255 - y * 60)};
            if (n == 1 || n == 2) {
                p[0] = rgba[0];
                if (n == 2)
                    p[1] = rgba[3];
            } else {
                for (int c = 0; c < n; ++c)
                    p[c] = rgba[c];
            }
        }
    return image;
}

std::string WriteBytes(const QTemporaryDir& dir, const char* name, const std::vector<unsigned char>& bytes)
{
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

unsigned Crc32(const unsigned char* data, std::size_t size)
{
    unsigned crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBE32(std::vector<unsigned char>& v, unsigned x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(static_cast<unsigned char>(x >> s));
}

// A PNG whose header claims width x height (grey, 8 bits) followed by a few bytes of data:
// what a hostile file looks like to a reader that trusts the header.
std::vector<unsigned char> PNGHeaderClaiming(unsigned width, unsigned height)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr = {'I', 'H', 'D', 'R'};
    PutBE32(ihdr, width);
    PutBE32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    PutBE32(png, 13);
    png.insert(png.end(), ihdr.begin(), ihdr.end());
    PutBE32(png, Crc32(ihdr.data(), ihdr.size()));
    const std::vector<unsigned char> idat = {'I', 'D', 'A', 'T', 0x78, 0x9C, 0x63, 0x00, 0x00};
    PutBE32(png, 5);
    png.insert(png.end(), idat.begin(), idat.end());
    PutBE32(png, Crc32(idat.data(), idat.size()));
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    return png;
}

// `png` (from PNGHeaderClaiming) with a chunk of `type` and `data` put after its header.
std::vector<unsigned char> WithChunk(std::vector<unsigned char> png, const std::vector<unsigned char>& type,
                                     const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> chunk;
    PutBE32(chunk, static_cast<unsigned>(data.size()));
    std::vector<unsigned char> body = type;
    body.insert(body.end(), data.begin(), data.end());
    chunk.insert(chunk.end(), body.begin(), body.end());
    PutBE32(chunk, Crc32(body.data(), body.size()));
    png.insert(png.begin() + 8 + 25, chunk.begin(), chunk.end());
    return png;
}

// A PNG file as its list of chunks (type and data), and back (lengths and CRCs made).
struct Chunk
{
    std::vector<unsigned char> type, data;
};

std::vector<Chunk> ChunksOf(const std::vector<unsigned char>& png)
{
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length =
            (std::size_t(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        const auto data = png.begin() + at + 8;
        chunks.push_back({{data - 4, data}, {data, data + length}});
        at += 12 + length;
    }
    return chunks;
}

std::vector<unsigned char> PNGOf(const std::vector<Chunk>& chunks)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& chunk : chunks) {
        PutBE32(png, static_cast<unsigned>(chunk.data.size()));
        std::vector<unsigned char> body = chunk.type;
        body.insert(body.end(), chunk.data.begin(), chunk.data.end());
        png.insert(png.end(), body.begin(), body.end());
        PutBE32(png, Crc32(body.data(), body.size()));
    }
    return png;
}

// A zlib stream of one stored (uncompressed) block, its Adler-32 checksum last: picture
// data whose every byte a test chooses.
std::vector<unsigned char> StoredZlib(const std::vector<unsigned char>& raw)
{
    const auto length = static_cast<unsigned>(raw.size());
    std::vector<unsigned char> data = {0x78, 0x01, 0x01};
    for (unsigned v : {length, ~length})
        data.insert(data.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
    data.insert(data.end(), raw.begin(), raw.end());
    unsigned a = 1, b = 0;
    for (unsigned char v : raw)
        a = (a + v) % 65521, b = (b + a) % 65521;
    PutBE32(data, (b << 16) | a);
    return data;
}

// An uncompressed 32-bit DDS of w x h (B, G, R, A in memory), top row first.
std::vector<unsigned char> DDSFile(int w, int h, const std::vector<Rgba>& topFirst)
{
    std::vector<unsigned char> d = {'D', 'D', 'S', ' '};
    auto le = [&d](unsigned x) {
        for (int s = 0; s < 32; s += 8)
            d.push_back(static_cast<unsigned char>(x >> s));
    };
    le(124);                        // header size
    le(0x1 | 0x2 | 0x4 | 0x1000 | 0x8); // caps, height, width, pixel format, pitch
    le(unsigned(h));
    le(unsigned(w));
    le(unsigned(w * 4));
    le(0); // depth
    le(0); // mipmaps
    for (int i = 0; i < 11; ++i)
        le(0);
    le(32);          // pixel format size
    le(0x40 | 0x1);  // RGB with alpha
    le(0);           // four-cc
    le(32);          // bits
    le(0x00FF0000);  // red mask
    le(0x0000FF00);  // green
    le(0x000000FF);  // blue
    le(0xFF000000);  // alpha
    le(0x1000);      // caps: texture
    for (int i = 0; i < 4; ++i)
        le(0);
    for (const Rgba& c : topFirst)
        d.insert(d.end(), {static_cast<unsigned char>(c.b), static_cast<unsigned char>(c.g),
                           static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.a)});
    return d;
}

// Where the value (or the offset of the values) of `tag` lies in the first directory of a
// little-endian TIFF file, as our writer writes them; 0 when the tag is not there.
unsigned GetLE(const std::vector<unsigned char>& v, std::size_t at, int bytes)
{
    unsigned x = 0;
    for (int k = bytes - 1; k >= 0; --k)
        x = (x << 8) | v.at(at + k);
    return x;
}

std::size_t TIFFEntryValue(const std::vector<unsigned char>& tiff, unsigned tag)
{
    const std::size_t directory = GetLE(tiff, 4, 4);
    for (unsigned i = 0, n = GetLE(tiff, directory, 2); i < n; ++i) {
        const std::size_t entry = directory + 2 + 12 * i;
        if (GetLE(tiff, entry, 2) == tag)
            return entry + 8;
    }
    return 0;
}

void PutLE32(std::vector<unsigned char>& v, std::size_t at, unsigned x)
{
    for (int k = 0; k < 4; ++k)
        v.at(at + k) = static_cast<unsigned char>(x >> (8 * k));
}

} // namespace

TEST(PictureFile, EveryFormatRoundTripsWithRowZeroAtTheBottom)
{
    QTemporaryDir dir;
    struct Row
    {
        const char* format;
        const char* file;
        ZELPixelImageFormat pixels;
        int tolerance;
    };
    const Row rows[] = {
        {"PNG", "a.png", ZELPixelImageRGBA, 0}, {"png", "g.png", ZELPixelImageL, 0},
        {"TIFF", "a.tif", ZELPixelImageRGB, 0}, {"BMP", "a.bmp", ZELPixelImageRGB, 0},
        {"TGA", "a.tga", ZELPixelImageRGBA, 0}, {"EXR", "a.exr", ZELPixelImageRGBA, 1},
        {"HDR", "a.hdr", ZELPixelImageRGB, 4},  {"JPEG", "a.jpg", ZELPixelImageRGB, 12},
        {"jpg", "g.jpeg", ZELPixelImageL, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        ZELPixelImage* source = MakeGradient(6, 4, row.pixels);
        const std::string path = dir.filePath(row.file).toStdString();
        ASSERT_EQ(source->WriteToFile(row.format, path.c_str()), S_OK);
        ZELPixelImage* read = ZELPixelImage::CreateFromFile(path.c_str(), 1, 0);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetWidth(), 6);
        EXPECT_EQ(read->GetHeight(), 4);
        EXPECT_EQ(read->GetbytesPerPixel() >= 3, source->GetbytesPerPixel() >= 3);
        for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {5, 3}, {2, 1}})
            EXPECT_TRUE(Near(ColorAt(*read, x, y), ColorAt(*source, x, y), row.tolerance))
                << x << "," << y << " read " << ColorAt(*read, x, y).r << " " << ColorAt(*read, x, y).g << " "
                << ColorAt(*read, x, y).b << " " << ColorAt(*read, x, y).a;
        read->Release();
        source->Release();
    }
    // No temporary file is left beside what was written.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_FALSE(name.contains(".part-")) << name.toStdString();
}

TEST(PictureFile, RowOrderAgreesWithAnIndependentWriter)
{
    // Qt writes the top row first; our row 0 is the bottom one.
    QTemporaryDir dir;
    QImage q(2, 2, QImage::Format_RGB888);
    q.setPixelColor(0, 0, QColor(255, 0, 0));   // top left
    q.setPixelColor(1, 0, QColor(0, 255, 0));   // top right
    q.setPixelColor(0, 1, QColor(0, 0, 255));   // bottom left
    q.setPixelColor(1, 1, QColor(255, 255, 0)); // bottom right
    for (const char* name : {"q.png", "q.bmp", "q.tif"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(q.save(dir.filePath(name)));
        ZELPixelImage* image = ZELPixelImage::CreateFromFile(dir.filePath(name).toUtf8().constData());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(ColorAt(*image, 0, 1), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(ColorAt(*image, 0, 0), (Rgba{0, 0, 255, 255}));
        image->Release();
    }
    // A DDS texture (read-only format), top row first in the file.
    const std::string dds =
        WriteBytes(dir, "t.dds", DDSFile(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {9, 9, 9, 255}}));
    ZELPixelImage* image = ZELPixelImage::CreateFromFile(dds.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ColorAt(*image, 0, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ColorAt(*image, 0, 0), (Rgba{0, 0, 255, 128}));
    image->Release();
}

TEST(PictureFile, ResolutionBecomesThePixelSizeInMillimetres)
{
    QTemporaryDir dir;
    QImage q(4, 2, QImage::Format_RGB888);
    q.fill(Qt::gray);
    q.setDotsPerMeterX(static_cast<int>(72 / 0.0254 + 0.5));
    q.setDotsPerMeterY(static_cast<int>(144 / 0.0254 + 0.5));
    for (const char* name : {"r.png", "r.jpg", "r.tif"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(q.save(dir.filePath(name)));
        ZELPixelImage* image = ZELPixelImage::CreateFromFile(dir.filePath(name).toUtf8().constData());
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->HasPixelSize());
        EXPECT_NEAR(image->GetXPixelSize(), 25.4 / 72, 0.002);
        EXPECT_NEAR(image->GetYPixelSize(), 25.4 / 144, 0.002);
        image->Release();
    }
    // Our JPEG writer records no resolution (an aspect ratio only), and a TGA none at all.
    ZELPixelImage* plain = MakeGradient(4, 2, ZELPixelImageRGB);
    for (const char* name : {"n.jpg", "n.tga"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.filePath(name).toStdString();
        ASSERT_EQ(plain->WriteToFile(name + 2, path.c_str()), S_OK);
        ZELPixelImage* image = ZELPixelImage::CreateFromFile(path.c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->HasPixelSize());
        EXPECT_EQ(image->GetXPixelSize(), 0.0f);
        // Zooms and copies keep "none".
        ZELPixelImage* zoomed = image->CreateZoomedImage(2, 1, 2);
        EXPECT_FALSE(zoomed->HasPixelSize());
        zoomed->Release();
        image->Release();
    }
    plain->Release();
}

TEST(PictureFile, JPEGThumbnailsDecodeAtTheSmallestScaleThatStillCoversTheRequest)
{
    QTemporaryDir dir;
    QImage q(1600, 1200, QImage::Format_RGB888);
    q.fill(QColor(30, 120, 200));
    q.setDotsPerMeterX(3780); // 96 dpi
    q.setDotsPerMeterY(3780);
    const QString path = dir.filePath("big.jpg");
    ASSERT_TRUE(q.save(path, "JPEG", 90));
    struct Row
    {
        int atLeast, w, h;
    };
    for (const Row row : {Row{0, 1600, 1200}, {92, 200, 150}, {200, 200, 150}, {201, 400, 300}, {1000, 1600, 1200},
                          {5000, 1600, 1200}}) {
        SCOPED_TRACE(row.atLeast);
        ZELPixelImage* image = ZELPixelImage::CreateFromFile(path.toUtf8().constData(), 1, row.atLeast);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), row.w);
        EXPECT_EQ(image->GetHeight(), row.h);
        // The picture still covers the same extent.
        EXPECT_NEAR(image->GetXPixelSize() * image->GetWidth(), 1600 * 25.4 / 96, 1.0);
        EXPECT_TRUE(Near(ColorAt(*image, row.w / 2, row.h / 2), Rgba{30, 120, 200, 255}, 3));
        image->Release();
    }
    ZELPixelImage* read = ReadJPEGPixelImage(path.toUtf8().constData(), ZELReadOnly);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetWidth(), 1600);
    read->Release();
}

// The end of a JPEG file's first scan: the marker that follows its entropy-coded data.
std::size_t EndOfFirstScan(const std::vector<unsigned char>& jpeg)
{
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA))
        at += 2 + ((std::size_t(jpeg[at + 2]) << 8) | jpeg[at + 3]);
    at += 2 + ((std::size_t(jpeg[at + 2]) << 8) | jpeg[at + 3]);
    while (at + 1 < jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7)))
        ++at;
    return at;
}

TEST(PictureFile, ProgressiveJPEGThumbnailsComeFromTheFirstScans)
{
    // The same picture (sharp colour changes, colours at half resolution) stored
    // progressively and sequentially: the same coefficients in another order.
    QTemporaryDir dir;
    QImage q(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            q.setPixelColor(x, y, QColor(x * 255 / 319, (x * y) % 256, 255 - (x + 2 * y) * 255 / 798));
    const auto write = [&dir](const QImage& picture, const char* name, bool progressive) {
        const QString path = dir.filePath(name);
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(progressive);
        EXPECT_TRUE(writer.write(picture));
        return path.toStdString();
    };
    const std::string progressive = write(q, "progressive.jpg", true), sequential = write(q, "sequential.jpg", false);
    // At 1/8 the scans read give the picture that the whole file gives, but for the low
    // bits that first scans leave out: a few levels.
    ZELPixelImage* small = ZELPixelImage::CreateFromFile(progressive.c_str(), 1, 40);
    ZELPixelImage* reference = ZELPixelImage::CreateFromFile(sequential.c_str(), 1, 40);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(small->GetWidth(), 40);
    ASSERT_EQ(small->GetHeight(), 30);
    int worst = 0;
    long total = 0;
    for (std::size_t i = 0; i < small->GetByteCount(); ++i) {
        const int d = std::abs(small->GetPixels()[i] - reference->GetPixels()[i]);
        worst = std::max(worst, d);
        total += d;
    }
    EXPECT_LE(worst, 8);
    EXPECT_LE(double(total) / double(small->GetByteCount()), 1.5);
    reference->Release();
    small->Release();

    // A grey picture needs its first scan alone (the DC coefficients): that scan and the
    // end marker give the thumbnail that the whole file gives.
    const std::string grey = write(q.convertToFormat(QImage::Format_Grayscale8), "grey.jpg", true);
    ZELPixelImage* fromWhole = ZELPixelImage::CreateFromFile(grey.c_str(), 1, 40);
    std::vector<unsigned char> bytes = ReadBytes(grey);
    bytes.resize(EndOfFirstScan(bytes));
    std::vector<unsigned char> ended = bytes;
    ended.insert(ended.end(), {0xFF, 0xD9});
    ZELPixelImage* fromFirst = ZELPixelImage::CreateFromFile(WriteBytes(dir, "first.jpg", ended).c_str(), 1, 40);
    ASSERT_NE(fromWhole, nullptr);
    ASSERT_NE(fromFirst, nullptr);
    ASSERT_EQ(fromFirst->GetByteCount(), fromWhole->GetByteCount());
    EXPECT_EQ(std::memcmp(fromFirst->GetPixels(), fromWhole->GetPixels(), fromWhole->GetByteCount()), 0);
    fromFirst->Release();
    fromWhole->Release();
    // Cut short without its end marker (a download stopped): refused at every size.
    const std::string cut = WriteBytes(dir, "cut.jpg", bytes);
    ZELTraceTestSink sink;
    EXPECT_EQ(ZELPixelImage::CreateFromFile(cut.c_str(), 1, 40), nullptr);
    EXPECT_EQ(sink.GetTexts("ZELHost").size(), 1u);
}

TEST(PictureFile, BadFilesGiveNullAndOneTraceLine)
{
    QTemporaryDir dir;
    ZELPixelImage* gradient = MakeGradient(64, 48, ZELPixelImageRGB);
    const std::string jpeg = dir.filePath("good.jpg").toStdString();
    const std::string png = dir.filePath("good.png").toStdString();
    ASSERT_EQ(gradient->WriteToFile("JPEG", jpeg.c_str()), S_OK);
    ASSERT_EQ(gradient->WriteToFile("PNG", png.c_str()), S_OK);
    const std::string tiff = dir.filePath("good.tif").toStdString();
    ASSERT_EQ(gradient->WriteToFile("TIFF", tiff.c_str()), S_OK);
    gradient->Release();
    // TIFF files whose strips cannot all be read, for which the TIFF reader reports one
    // message per strip: cut short, strips at an offset past the end, and a height of 100
    // times the rows that its strip table holds (as a fuzz input had it).
    const std::vector<unsigned char> tiffBytes = ReadBytes(tiff);
    const std::vector<unsigned char> cutTiff(tiffBytes.begin(), tiffBytes.end() - 40);
    std::vector<unsigned char> farStrips = tiffBytes, tallTiff = tiffBytes;
    const std::size_t offsets = TIFFEntryValue(tiffBytes, 273), heightAt = TIFFEntryValue(tiffBytes, 257);
    ASSERT_TRUE(offsets && heightAt);
    ASSERT_EQ(GetLE(tiffBytes, offsets - 4, 4), 2u); // two strips of 32 rows: their offsets in a table
    const unsigned stripTable = GetLE(tiffBytes, offsets, 4);
    for (unsigned k = 0; k < 2; ++k)
        PutLE32(farStrips, stripTable + 4 * k, 0x7FFFFF00u + k);
    tallTiff[heightAt] = 4800 & 0xFF, tallTiff[heightAt + 1] = 4800 >> 8;
    std::vector<unsigned char> fuzzTiff = ReadBytes(ZEL_PICTURE_CORPUS "/tiff-one-strip-for-25605-rows.tif");
    ASSERT_EQ(fuzzTiff.size(), 280u);
    std::vector<unsigned char> jpegBytes = ReadBytes(jpeg), pngBytes = ReadBytes(png);
    jpegBytes.resize(jpegBytes.size() / 2);
    pngBytes.resize(pngBytes.size() - 20);
    // A JPEG header claiming 65000 x 65000: SOI, then a baseline frame header.
    const std::vector<unsigned char> hugeJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0xFD, 0xE8, 0xFD, 0xE8, 1, 1, 0x11, 0,
                                                 0xFF, 0xD9};
    // The same claim in a whole file (its scans follow), in colour and in CMYK (which the
    // general reader reads); a 12-bit file, which libjpeg-turbo's 8-bit decoder cannot read;
    // and a progressive file cut inside its first scan with its end marker put after the
    // cut, as a repair of a download would leave it.
    // Where the first marker segment of `code` (or of a frame header, code 0) begins, the
    // segments walked by their lengths from the start of the file.
    const auto markerAt = [](const std::vector<unsigned char>& b, unsigned char code) {
        std::size_t at = 2;
        while (at + 4 < b.size() && !(code ? b[at + 1] == code : b[at + 1] >= 0xC0 && b[at + 1] <= 0xC2))
            at += 2 + ((b[at + 2] << 8) | b[at + 3]);
        return at;
    };
    const auto claiming = [&markerAt](std::vector<unsigned char> b, unsigned side) {
        const std::size_t at = markerAt(b, 0);
        for (std::size_t k : {5u, 7u})
            b.at(at + k) = static_cast<unsigned char>(side >> 8), b.at(at + k + 1) = static_cast<unsigned char>(side);
        return b;
    };
    const std::vector<unsigned char> wholeJpeg = ReadBytes(jpeg);
    const std::vector<unsigned char> hugeScans = claiming(wholeJpeg, 65500);
    const std::vector<unsigned char> hugeCmyk = claiming(ReadBytes(ZEL_PICTURE_CORPUS "/cmyk.jpg"), 65500);
    std::vector<unsigned char> twelveBits = wholeJpeg;
    const std::size_t frameAt = markerAt(twelveBits, 0);
    twelveBits.at(frameAt + 1) = 0xC1, twelveBits.at(frameAt + 4) = 12;
    std::vector<unsigned char> cutScan = ReadBytes(ZEL_PICTURE_CORPUS "/progressive-420.jpg");
    cutScan.resize(markerAt(cutScan, 0xDA) + 30);
    cutScan.insert(cutScan.end(), {0xFF, 0xD9});
    // A byte of the good PNG's picture data flipped (its CRC then fails), and headers of
    // values no PNG has.
    std::vector<unsigned char> flipped = ReadBytes(png);
    flipped[flipped.size() - 12 - 4 - 3] ^= 0x10; // in the last IDAT, before its CRC and IEND
    std::vector<unsigned char> badDepth = PNGHeaderClaiming(4, 4);
    badDepth[8 + 8 + 8] = 7; // bit depth 7
    const std::size_t crcAt = 8 + 8 + 13;
    const unsigned crc = Crc32(badDepth.data() + 12, 17);
    for (int k = 0; k < 4; ++k)
        badDepth[crcAt + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
    std::vector<unsigned char> paletteless = badDepth;
    paletteless[8 + 8 + 8] = 8, paletteless[8 + 8 + 9] = 3; // 8-bit palette picture, no PLTE
    const unsigned crc2 = Crc32(paletteless.data() + 12, 17);
    for (int k = 0; k < 4; ++k)
        paletteless[crcAt + k] = static_cast<unsigned char>(crc2 >> (24 - 8 * k));
    // Chunks that make the PNG reader stop (and print its own line) before the picture data:
    // a type that is not four letters, a critical one it does not know, a second palette;
    // and picture data that is all empty chunks.
    const std::vector<unsigned char> plte = {'P', 'L', 'T', 'E'}, rgb = {0, 0, 0};
    const std::vector<unsigned char> badType = WithChunk(PNGHeaderClaiming(4, 4), {0, 1, 2, 3}, {'a'});
    const std::vector<unsigned char> digits = WithChunk(PNGHeaderClaiming(4, 4), {'a', '1', 'b', '2'}, {'a'});
    const std::vector<unsigned char> unknown = WithChunk(PNGHeaderClaiming(4, 4), {'Z', 'Z', 'Z', 'Z'}, {'a'});
    const std::vector<unsigned char> twoPalettes = WithChunk(WithChunk(paletteless, plte, rgb), plte, rgb);
    std::vector<unsigned char> emptyData = PNGHeaderClaiming(4, 4);
    const std::size_t idatAt = 8 + 25;
    emptyData.erase(emptyData.begin() + idatAt, emptyData.begin() + idatAt + 12 + 5);
    emptyData = WithChunk(WithChunk(emptyData, {'I', 'D', 'A', 'T'}, {}), {'I', 'D', 'A', 'T'}, {});
    // Past the start of the picture data, where the PNG reader reads on by itself: a chunk
    // of an invalid type between two picture data chunks, and compressed data that is
    // wrong although its CRC is right (a file written wrong rather than damaged after).
    std::vector<Chunk> split = ChunksOf(ReadBytes(png));
    const std::vector<unsigned char> idatType = {'I', 'D', 'A', 'T'};
    const auto idat =
        std::find_if(split.begin(), split.end(), [&idatType](const Chunk& k) { return k.type == idatType; });
    ASSERT_NE(idat, split.end());
    std::vector<Chunk> wrongData = split, wrongSum = split;
    wrongData[idat - split.begin()].data[idat->data.size() / 2] ^= 0xFF;
    wrongSum[idat - split.begin()].data.back() ^= 0x55; // the checksum ending the compressed stream
    const std::size_t half = idat->data.size() / 2;
    const Chunk second{idat->type, {idat->data.begin() + half, idat->data.end()}};
    idat->data.resize(half);
    split.insert(split.insert(idat + 1, second), Chunk{{1, 2, 3, 4}, {'a'}});
    // A signature whose line ends a transfer as text changed, and one cut short.
    std::vector<unsigned char> textTransfer = PNGHeaderClaiming(4, 4);
    textTransfer[7] = 0xAE;
    // A DDS texture whose red mask is empty: its reader would step through it forever.
    std::vector<unsigned char> emptyMask = DDSFile(2, 2, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}});
    std::fill(emptyMask.begin() + 92, emptyMask.begin() + 96, 0);
    const std::string pipe = dir.filePath("pipe.jpg").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Row
    {
        const char* name;
        std::string path;
        const char* reason = "";
    };
    const Row rows[] = {
        {"missing", dir.filePath("none.png").toStdString()},
        {"empty", WriteBytes(dir, "empty.png", {})},
        {"a directory", dir.path().toStdString()},
        {"a pipe by a picture's name (opening it must not wait for a writer)", pipe, "not a regular file"},
        {"truncated JPEG", WriteBytes(dir, "cut.jpg", jpegBytes)},
        {"truncated PNG", WriteBytes(dir, "cut.png", pngBytes)},
        {"text named .png", WriteBytes(dir, "text.png", {'h', 'e', 'l', 'l', 'o', '\n'})},
        {"absurd PNG header", WriteBytes(dir, "absurd.png", PNGHeaderClaiming(0x7FFFFFFF, 0x7FFFFFFF))},
        {"30000 x 30000 PNG", WriteBytes(dir, "huge.png", PNGHeaderClaiming(30000, 30000)), "decoding limit"},
        {"65000 x 65000 JPEG", WriteBytes(dir, "huge.jpg", hugeJpeg)},
        {"65500 x 65500 JPEG with its scans", WriteBytes(dir, "huge-scans.jpg", hugeScans), "decoding limit"},
        {"65500 x 65500 CMYK JPEG", WriteBytes(dir, "huge-cmyk.jpg", hugeCmyk), "decoding limit"},
        {"12-bit JPEG", WriteBytes(dir, "twelve.jpg", twelveBits), "precision 12"},
        {"progressive JPEG cut in its first scan, end marker after", WriteBytes(dir, "cut-scan.jpg", cutScan),
         "corrupt"},
        {"zero-size PNG", WriteBytes(dir, "zero.png", PNGHeaderClaiming(0, 10)), "no usable size"},
        {"PNG with a damaged byte", WriteBytes(dir, "flipped.png", flipped), "CRC of its IDAT"},
        {"PNG of bit depth 7", WriteBytes(dir, "depth.png", badDepth), "bit depth 7"},
        {"palette PNG without a palette", WriteBytes(dir, "palette.png", paletteless), "palette"},
        {"PNG chunk of bytes that are no letters", WriteBytes(dir, "type.png", badType), "invalid type"},
        {"PNG chunk of letters and digits", WriteBytes(dir, "digits.png", digits), "invalid type"},
        {"PNG critical chunk no reader knows", WriteBytes(dir, "unknown.png", unknown), "ZZZZ"},
        {"PNG of two palettes", WriteBytes(dir, "palettes.png", twoPalettes), "second palette"},
        {"PNG of empty picture data", WriteBytes(dir, "empty.png", emptyData), "without picture data"},
        {"PNG chunk of an invalid type between picture data", WriteBytes(dir, "between.png", PNGOf(split))},
        {"PNG of wrong compressed data with right CRCs", WriteBytes(dir, "inflate.png", PNGOf(wrongData))},
        {"PNG whose compressed data fails its checksum", WriteBytes(dir, "adler.png", PNGOf(wrongSum)), "data check"},
        {"PNG signature altered", WriteBytes(dir, "ascii.png", textTransfer), "PNG signature"},
        {"PNG signature cut short", WriteBytes(dir, "sig.png", {0x89, 'P', 'N', 'G', '\r', '\n'}), "PNG signature"},
        {"DDS with an empty channel mask", WriteBytes(dir, "mask.dds", emptyMask), "pixel format"},
        {"DDS cut inside its header", WriteBytes(dir, "short.dds", {'D', 'D', 'S', ' ', 124, 0})},
        {"truncated TIFF", WriteBytes(dir, "cut.tif", cutTiff), "Read error"},
        {"TIFF with its strips past its end", WriteBytes(dir, "far.tif", farStrips), "more message"},
        {"TIFF of more rows than its strips hold", WriteBytes(dir, "tall.tif", tallTiff), "StripByteCounts"},
        {"TIFF fuzz input of one strip for 25605 rows", WriteBytes(dir, "fuzz.tif", fuzzTiff), "StripByteCounts"},
        // Read as claimed, its text attribute would take 1.9 GB before the reader found the
        // file's end.
        {"OpenEXR fuzz input whose attribute claims 1.9 GB",
         WriteBytes(dir, "claim.exr", ReadBytes(ZEL_PICTURE_CORPUS "/exr-text-attribute-claiming-1.9-GB.exr")),
         "more than the file holds"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZELTraceTestSink sink;
        // The reason goes to the trace alone: no decoder prints its own line beside it (the
        // standard error shows the trace's line only).
        testing::internal::CaptureStderr();
        EXPECT_EQ(ZELPixelImage::CreateFromFile(row.path.c_str(), 1, 0), nullptr);
        const std::string printed = testing::internal::GetCapturedStderr();
        for (std::size_t at = 0, end; at < printed.size(); at = end + 1) {
            end = std::min(printed.find('\n', at), printed.size());
            EXPECT_NE(printed.substr(at, end - at).find("[ZELHost]"), std::string::npos) << printed;
        }
        const auto lines = sink.GetTexts("ZELHost");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(row.path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(row.reason), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find_first_of("\r\n"), std::string::npos) << lines[0]; // one line, however many messages
    }
    ZELTraceTestSink sink;
    EXPECT_EQ(ZELPixelImage::CreateFromFile(nullptr), nullptr);
    EXPECT_EQ(sink.GetTexts("ZELHost").size(), 1u);
}

TEST(PictureFile, APNGWhosePictureDataGoesOnPastItsLastRowIsReadWithANote)
{
    // Picture data for one row more than the header's: the picture is whole.
    QTemporaryDir dir;
    std::vector<unsigned char> rows;
    for (int y = 0; y < 5; ++y)
        rows.insert(rows.end(), {0, static_cast<unsigned char>(y * 50), 7, 9, 11});
    std::vector<Chunk> chunks = ChunksOf(PNGHeaderClaiming(4, 4));
    chunks[1].data = StoredZlib(rows);
    const std::string path = WriteBytes(dir, "long.png", PNGOf(chunks));
    ZELTraceTestSink sink;
    testing::internal::CaptureStderr();
    ZELPixelImage* image = ZELPixelImage::CreateFromFile(path.c_str());
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ColorAt(*image, 0, 0), (Rgba{150, 150, 150, 255})); // the last of the 4 rows, at the bottom
    EXPECT_EQ(ColorAt(*image, 3, 3), (Rgba{11, 11, 11, 255}));
    image->Release();
    const auto lines = sink.GetTexts("ZELHost");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Too much image data"), std::string::npos) << lines[0];
    EXPECT_EQ(printed.find("libpng"), std::string::npos) << printed;
}

TEST(PictureFile, SixteenBitGreyTransparencyIsTheExactValueNotItsEightBitRounding)
{
    // 3 x 1 grey at 16 bits whose transparency chunk names 0x1234: 0x1200 and 0x12FF round
    // to the same 8 bits (18 and 19) but are other values, so they stay opaque. Plain and
    // interlaced (where the pixels come in the order 0, 2, 1).
    QTemporaryDir dir;
    for (int interlaced : {0, 1}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        const unsigned values[] = {0x1234, 0x1200, 0x12FF};
        std::vector<unsigned char> raw;
        const auto pixel = [&raw](unsigned v) {
            raw.insert(raw.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
        };
        if (interlaced) {
            for (int x : {0, 2, 1}) {
                raw.push_back(0); // each pass a row of its own
                pixel(values[x]);
            }
        } else {
            raw.push_back(0);
            for (unsigned v : values)
                pixel(v);
        }
        std::vector<Chunk> chunks = ChunksOf(PNGHeaderClaiming(3, 1));
        chunks[0].data[8] = 16, chunks[0].data[12] = static_cast<unsigned char>(interlaced);
        chunks[1].data = StoredZlib(raw);
        chunks.insert(chunks.begin() + 1, Chunk{{'t', 'R', 'N', 'S'}, {0x12, 0x34}});
        ZELPixelImage* image = ZELPixelImage::CreateFromFile(WriteBytes(dir, "grey16.png", PNGOf(chunks)).c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetFormat(), ZELPixelImageLA);
        EXPECT_EQ(ColorAt(*image, 0, 0), (Rgba{18, 18, 18, 0}));
        EXPECT_EQ(ColorAt(*image, 1, 0), (Rgba{18, 18, 18, 255}));
        EXPECT_EQ(ColorAt(*image, 2, 0), (Rgba{19, 19, 19, 255}));
        image->Release();
    }
}

TEST(PictureFile, DamagedTIFFIsRefusedOnEveryOneOfFiftyReads)
{
    // OpenImageIO's whole-picture read of this file inflates its strips in parallel and now
    // and then crashes inside zlib (about one process in three of 50 reads); read in bands
    // of rows, as the picture reader reads, it does not. Fifty reads in one process, at
    // full size and as a thumbnail source, each refused with the reader's reason.
    const std::string path = ZEL_PICTURE_CORPUS "/tiff-one-strip-for-25605-rows.tif";
    ZELTraceTestSink sink;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ZELPixelImage::CreateFromFile(path.c_str(), 1, i % 2 ? 92 : 0), nullptr) << i;
    const auto lines = sink.GetTexts("ZELHost");
    ASSERT_EQ(lines.size(), 50u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("StripByteCounts"), std::string::npos) << line;
}

TEST(PictureFile, ZoomAveragesWhenReducingAndInterpolatesWhenEnlarging)
{
    // 4 x 2 grey: columns 0, 100, 200, 40 on both rows.
    std::vector<unsigned char> grey = {0, 100, 200, 40, 0, 100, 200, 40};
    auto* image = new ZELPixelImage(4, 2, ZELPixelImageL, grey.data(), 0);
    image->SetXPixelSize(0.5f);
    image->SetYPixelSize(0.5f);

    ZELPixelImage* half = image->CreateZoomedImage(2, 1, 2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(ColorAt(*half, 0, 0).r, 50);
    EXPECT_EQ(ColorAt(*half, 1, 0).r, 120);
    EXPECT_FLOAT_EQ(half->GetXPixelSize(), 1.0f);
    half->Release();

    // Three output pixels over four: the middle one takes half of each middle column.
    ZELPixelImage* third = image->CreateZoomedImage(3, 2, 3);
    EXPECT_EQ(ColorAt(*third, 1, 0).r, 150); // it covers two thirds of columns 1 and 2 each
    third->Release();

    ZELPixelImage* big = image->CreateZoomedImage(8, 4, 2);
    EXPECT_EQ(ColorAt(*big, 0, 0).r, 0);    // edges repeat
    EXPECT_EQ(ColorAt(*big, 7, 3).r, 40);
    EXPECT_EQ(ColorAt(*big, 2, 0).r, 75);   // its centre lies at 0.75 of the way from column 0 to 1
    big->Release();

    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 2}, {ZELPixelImage::MaxSide + 1, 1}})
        EXPECT_EQ(image->CreateZoomedImage(w, h, 2), nullptr) << w << " x " << h;
    image->Release();

    // Transparent pixels lend no colour: opaque red beside transparent green.
    std::vector<unsigned char> rgba = {255, 0, 0, 255, 0, 255, 0, 0};
    auto* pair = new ZELPixelImage(2, 1, ZELPixelImageRGBA, rgba.data(), 0);
    ZELPixelImage* one = pair->CreateZoomedImage(1, 1, 2);
    EXPECT_EQ(ColorAt(*one, 0, 0), (Rgba{255, 0, 0, 128}));
    one->Release();
    pair->Release();
}

TEST(PictureFile, InsertClipsAndConverts)
{
    auto* canvas = new ZELPixelImage(4, 3, ZELPixelImageRGBA);
    std::vector<unsigned char> greyPixels = {10, 20, 30, 40};
    auto* grey = new ZELPixelImage(2, 2, ZELPixelImageL, greyPixels.data(), 0);
    EXPECT_EQ(canvas->InsertPixelImage(3, 2, grey, 1), S_OK); // only its pixel (0, 0) fits
    EXPECT_EQ(ColorAt(*canvas, 3, 2), (Rgba{10, 10, 10, 255}));
    EXPECT_EQ(ColorAt(*canvas, 2, 2), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(canvas->InsertPixelImage(-1, -1, grey, 1), S_OK); // only its pixel (1, 1) fits
    EXPECT_EQ(ColorAt(*canvas, 0, 0), (Rgba{40, 40, 40, 255}));
    for (auto [x, y] : {std::pair{4, 0}, {0, -2}, {INT_MAX, 0}, {INT_MIN, INT_MIN}})
        EXPECT_EQ(canvas->InsertPixelImage(x, y, grey, 1), S_FALSE) << x << "," << y;
    EXPECT_EQ(canvas->InsertPixelImage(0, 0, nullptr, 1), E_INVALIDARG);

    // Colour into grey by luma.
    std::vector<unsigned char> redPixel = {255, 0, 0};
    auto* red = new ZELPixelImage(1, 1, ZELPixelImageRGB, redPixel.data(), 0);
    EXPECT_EQ(grey->InsertPixelImage(0, 0, red, 1), S_OK);
    EXPECT_EQ(ColorAt(*grey, 0, 0).r, 76);
    red->Release();
    grey->Release();
    canvas->Release();
}

TEST(PictureFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ZELPixelImage* image = MakeGradient(6, 4, ZELPixelImageRGB);
    const std::string path = dir.filePath("keep.jpg").toStdString();
    ASSERT_EQ(image->WriteToFile("JPEG", path.c_str()), S_OK);
    const std::vector<unsigned char> before = ReadBytes(path);

    ZELTraceTestSink sink;
    EXPECT_EQ(image->WriteToFile("GIF-ish", path.c_str()), E_INVALIDARG);
    EXPECT_EQ(image->WriteToFile("JPEG", ""), E_INVALIDARG);
    EXPECT_EQ(image->WriteToFile(nullptr, path.c_str()), E_INVALIDARG);
    const std::string nowhere = dir.filePath("no/such/dir/x.jpg").toStdString();
    EXPECT_EQ(image->WriteToFile("JPEG", nowhere.c_str()), E_FAIL);
    EXPECT_TRUE(sink.Contains(nowhere, "ZELHost"));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.jpg"});
    image->Release();
}

TEST(PictureFile, ApplicationPicturesAreFoundByName)
{
    const ZELString found = ZELGetImagePathName("I_RmaReset.png");
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_TRUE(QFile::exists(found.c_str()));
    ZELPixelImage* image = ZELPixelImage::CreateFromFile(found.c_str());
    ASSERT_NE(image, nullptr);
    image->Release();
    for (const char* name : std::vector<const char*>{"no_such_picture.png", "../CMakeLists.txt", "", nullptr})
        EXPECT_TRUE(ZELGetImagePathName(name).IsEmpty()) << (name ? name : "null");
}
