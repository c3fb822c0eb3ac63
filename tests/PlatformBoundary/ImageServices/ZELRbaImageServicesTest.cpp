/*
 * Exercises the static image services from the outside: classifying DDS headers, splitting paths,
 * searching folders, fetching a document's file path and loading pictures. Most inputs are built
 * at run time: `Dds` assembles header bytes, `ScratchDir` puts them in a temporary folder, and the
 * service gets the resulting path. The folder search also needs one picture from the application's
 * resource path. Loaded images and fake documents are released by hand in each test, while scratch
 * folders vanish with their scope.
 */
#include "ZELRbaImageServices.h"

#include "ZELIPLMDmtDocument.h"
#include "ZELPixelImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A temporary folder that lives as long as the object. The process id keeps parallel test runs
// apart, and the counter keeps apart several folders within one run, as in the search test. Its
// destructor deletes the folder with everything in it.
class ScratchDir
{
public:
    ScratchDir()
    {
        _path = fs::temp_directory_path() / ("zel-imgsvc-" + std::to_string(::getpid()) + "-" + std::to_string(++_n));
        fs::create_directories(_path);
    }
    ~ScratchDir() { fs::remove_all(_path); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path p = _path / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the bytes unchanged, and writing an existing
        // name replaces the old content.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Path() const { return _path.string(); }

private:
    fs::path _path;
    static inline int _n = 0;
};

// Stores `v` with its lowest byte first, as DDS files need: 0x1007 becomes 07 10 00 00. The string
// must already reach at least to `at + 3`, since nothing here makes it grow.
void Put32(std::string& b, std::size_t at, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A DDS header of `width` x `height` with the pixel-format flags, FourCC and bit count
// given, followed by `data` bytes of pixels (and a DX10 header when dxgi >= 0).
std::string Dds(unsigned width, unsigned height, unsigned pfFlags, const char* fourcc, unsigned bits, int dxgi,
                std::size_t data)
{
    // The 4 magic bytes and the 124-byte header make 128. Whatever is not set below stays zero.
    std::string b(128, '\0');
    std::memcpy(b.data(), "DDS ", 4);
    Put32(b, 4, 124);
    Put32(b, 8, 0x1007);
    Put32(b, 12, height);
    Put32(b, 16, width);
    Put32(b, 76, 32);
    Put32(b, 80, pfFlags);
    // Copies exactly four bytes without looking for a terminator. That lets a numeric code
    // through: "\x74\0\0\0" is 116 with its lowest byte first.
    if (fourcc)
        std::memcpy(b.data() + 84, fourcc, 4);
    Put32(b, 88, bits);
    // The extension adds 20 bytes, 128 to 148, and has to be in place before the pixels are
    // appended. A `dxgi` of 0 still writes it, which the "DXGI unknown" row relies on; -1 leaves
    // it out.
    if (dxgi >= 0) {
        b.resize(148, '\0');
        Put32(b, 128, static_cast<unsigned>(dxgi));
        Put32(b, 132, 3);
        Put32(b, 140, 1);
    }
    b.append(data, '\x7f');
    return b;
}

constexpr unsigned FourCCFlag = 0x4, RGBFlag = 0x40, AlphaPixels = 0x1, Luminance = 0x20000, YUV = 0x200;

// A document whose file state is fixed at construction, so each outcome of a file lookup can be
// played without a real store.
class FakeDocument final : public ZELIPLMDmtDocument
{
public:
    FakeDocument(int state, std::string path) : _state(state), _path(std::move(path)) {}
    ZELString GetIdentifier() const override { return "7"; }
    ZELUnicodeString GetDocumentName() const override { return "fake"; }
    ZELPLMDocumentType GetDocumentType() const override { return ZELPLMDocumentType::TextureImage; }
    int GetFile(ZELUnicodeString& path) const override
    {
        // The path is handed out only in the resolved state and is emptied otherwise, even though
        // `_path` is set.
        path = _state == ZELPLMFileResolved ? ZELUnicodeString(_path) : ZELUnicodeString();
        return _state;
    }
    ZELUnicodeString GetFileExtension() const override { return "png"; }

private:
    int _state;
    std::string _path;
};

} // namespace

TEST(ZELRbaImageServices, DDSFormatCodesFromTheHeader)
{
    // The byte counts decide between a format code and "truncated". DXT1 takes 8 bytes per 4 x 4
    // block: 8 x 8 is 4 blocks or 32 bytes, and 5 x 3 rounds up to 2 x 1 blocks or 16. 64 x 64 at
    // 32 bits needs 16384 bytes, so 1000 is cut. The huge height has to be refused before
    // rounding: in 32 bits, 0xFFFFFFFF + 3 wraps to 2, which would make zero blocks.
    struct Row
    {
        const char* name;
        std::string bytes;
        int code;
    } rows[] = {
        {"RGBA 32 bits", Dds(4, 4, RGBFlag | AlphaPixels, nullptr, 32, -1, 64), ZELRbaDDSUncompressed},
        {"luminance 8 bits", Dds(8, 2, Luminance, nullptr, 8, -1, 16), ZELRbaDDSUncompressed},
        {"float RGBA (D3D9 number 116)", Dds(4, 4, FourCCFlag, "\x74\0\0\0", 0, -1, 256), ZELRbaDDSUncompressed},
        {"DX10 R8G8B8A8", Dds(4, 4, FourCCFlag, "DX10", 0, 28, 64), ZELRbaDDSUncompressed},
        {"DXT1", Dds(8, 8, FourCCFlag, "DXT1", 0, -1, 32), ZELRbaDDSBC1},
        {"DXT1, odd size rounds up to blocks", Dds(5, 3, FourCCFlag, "DXT1", 0, -1, 16), ZELRbaDDSBC1},
        {"DX10 BC1", Dds(4, 4, FourCCFlag, "DX10", 0, 71, 8), ZELRbaDDSBC1},
        {"DXT3", Dds(4, 4, FourCCFlag, "DXT3", 0, -1, 16), ZELRbaDDSBC2BC3},
        {"DXT5", Dds(4, 4, FourCCFlag, "DXT5", 0, -1, 16), ZELRbaDDSBC2BC3},
        {"ATI1", Dds(4, 4, FourCCFlag, "ATI1", 0, -1, 8), ZELRbaDDSBC4BC5},
        {"ATI2", Dds(4, 4, FourCCFlag, "ATI2", 0, -1, 16), ZELRbaDDSBC4BC5},
        {"DX10 BC5", Dds(4, 4, FourCCFlag, "DX10", 0, 83, 16), ZELRbaDDSBC4BC5},
        {"DX10 BC6H", Dds(4, 4, FourCCFlag, "DX10", 0, 95, 16), ZELRbaDDSBC6HBC7},
        {"DX10 BC7", Dds(4, 4, FourCCFlag, "DX10", 0, 98, 16), ZELRbaDDSBC6HBC7},
        {"YUV", Dds(4, 4, YUV, nullptr, 16, -1, 32), ZELRbaDDSOther},
        {"unknown FourCC", Dds(4, 4, FourCCFlag, "ABCD", 0, -1, 64), ZELRbaDDSOther},
        {"DX10 video format", Dds(4, 4, FourCCFlag, "DX10", 0, 107, 64), ZELRbaDDSOther},
        // Errors.
        {"empty", "", ZELRbaDDSTruncated},
        {"magic cut", "DD", ZELRbaDDSTruncated},
        {"not DDS", "\x89PNG\r\n\x1a\n" + std::string(200, '\0'), ZELRbaDDSNotDDS},
        {"header cut", Dds(4, 4, FourCCFlag, "DXT1", 0, -1, 8).substr(0, 100), ZELRbaDDSTruncated},
        {"DX10 header cut", Dds(4, 4, FourCCFlag, "DX10", 0, 98, 16).substr(0, 140), ZELRbaDDSTruncated},
        {"first image cut", Dds(4096, 4096, FourCCFlag, "DXT1", 0, -1, 100), ZELRbaDDSTruncated},
        {"RGB pixels cut", Dds(64, 64, RGBFlag, nullptr, 32, -1, 1000), ZELRbaDDSTruncated},
        {"zero width", Dds(0, 4, FourCCFlag, "DXT1", 0, -1, 8), ZELRbaDDSBadHeader},
        {"huge height", Dds(4, 0xFFFFFFFF, FourCCFlag, "DXT1", 0, -1, 8), ZELRbaDDSBadHeader},
        {"odd bit count", Dds(4, 4, RGBFlag, nullptr, 7, -1, 64), ZELRbaDDSBadHeader},
        {"no pixel format flags", Dds(4, 4, 0, nullptr, 32, -1, 64), ZELRbaDDSBadHeader},
        {"DXGI unknown", Dds(4, 4, FourCCFlag, "DX10", 0, 0, 64), ZELRbaDDSBadHeader},
    };
    ScratchDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row overwrites the same file, so it must be checked before the next round.
        const std::string path = dir.Write("t.dds", row.bytes);
        EXPECT_EQ(ZELRbaImageServices::CheckDDSFormat(path), row.code);
        // In memory, with exactly the bytes of the file: nothing past them is read (the
        // sanitizers see to it on a buffer of that size).
        std::vector<unsigned char> exact(row.bytes.begin(), row.bytes.end());
        // The first length is how many bytes may be read, at most 148 for both headers. The second
        // is the whole file's size, from which missing pixels can be noticed without loading them.
        // For the empty row the pointer may be null, with both lengths 0.
        EXPECT_EQ(ZELRbaImageServices::CheckDDSHeader(exact.data(), std::min<std::size_t>(exact.size(), 148),
                                                      exact.size()),
                  row.code);
    }
    // The header's sizes must be the ones of the format.
    std::string badSize = Dds(4, 4, FourCCFlag, "DXT1", 0, -1, 8);
    // Replaces the 124 at offset 4, leaving the rest of the file valid, so only the size field can
    // cause the refusal.
    Put32(badSize, 4, 0xFFFFFFFF);
    EXPECT_EQ(ZELRbaImageServices::CheckDDSFormat(dir.Write("s.dds", badSize)), ZELRbaDDSBadHeader);
    EXPECT_EQ(ZELRbaImageServices::CheckDDSFormat("/no/such.dds"), ZELRbaDDSCannotRead);
    // A directory exists but has no bytes to read, so it counts as unreadable and not as a
    // truncated file.
    EXPECT_EQ(ZELRbaImageServices::CheckDDSFormat(dir.Path()), ZELRbaDDSCannotRead);
    EXPECT_EQ(ZELRbaImageServices::CheckDDSFormat(""), ZELRbaDDSCannotRead);
}

TEST(ZELRbaImageServices, SplitPathGivesNameAndExtension)
{
    // The split is at the last dot of the last path component, with both slash kinds as separators
    // and the case kept. A dot at the start of a name does not begin an extension, so ".hidden" is
    // all name.
    struct Row
    {
        const char* path;
        const char* name;
        const char* extension;
    } rows[] = {
        {"/maps/wood.oak.png", "wood.oak", "png"}, {"C:\\maps\\Wood.PNG", "Wood", "PNG"},
        {"light.ies", "light", "ies"},             {"/a/.hidden", ".hidden", ""},
        {"/a/noext", "noext", ""},                 {"", "", ""},
    };
    for (const Row& row : rows) {
        // Filled beforehand so that an output left unwritten does not pass for an empty one.
        ZELUnicodeString name = "x", ext = "y";
        ZELRbaImageServices::SplitPath(row.path, name, ext);
        EXPECT_EQ(name, row.name) << row.path;
        EXPECT_EQ(ext, row.extension) << row.path;
    }
}

TEST(ZELRbaImageServices, FindImageInPathsSearchesGivenFoldersThenResources)
{
    // `first` stays empty, so a hit requires the search to go on to the second folder. The files
    // hold no real pictures, since finding goes by name and decodes nothing.
    ScratchDir first, second;
    second.Write("I_BrokenDocumentLink.bmp", "not really a bitmap");
    second.Write("mine.png", "x");
    const ZELListValZELUnicodeString folders{ZELUnicodeString(first.Path()), ZELUnicodeString(second.Path())};

    ZELUnicodeString found;
    EXPECT_EQ(ZELRbaImageServices::FindImageInPaths(1, "mine.png", found, &folders), 1);
    EXPECT_EQ(found, (fs::path(second.Path()) / "mine.png").string());
    // A given folder wins over the application's pictures.
    EXPECT_EQ(ZELRbaImageServices::FindImageInPaths(1, "I_BrokenDocumentLink.bmp", found, &folders), 1);
    // Without given folders, the application's own picture on the resource path.
    ASSERT_GE(ZELRbaImageServices::FindImageInPaths(1, "I_RmaReset.png", found, nullptr), 0);
    // The path in `found` has to name an existing file, whichever resource folder it came from.
    EXPECT_TRUE(fs::is_regular_file(found.ConvertToUtf8()));
    // Mode 0 looks in the given folders only.
    EXPECT_EQ(ZELRbaImageServices::FindImageInPaths(0, "I_RmaReset.png", found, &folders), -1);
    // A failed search empties the output, so the path from the previous hit cannot be mistaken for
    // a result.
    EXPECT_TRUE(found.IsEmpty());
    // Names that would leave the folders are refused.
    for (const char* bad : {"../mine.png", "/etc/passwd", "a\\..\\b.png", ""})
        EXPECT_EQ(ZELRbaImageServices::FindImageInPaths(1, bad, found, &folders), -1) << bad;
}

TEST(ZELRbaImageServices, ProjectionPathOfADocument)
{
    // The stale text shows that the output is cleared even when there is no document and the
    // result is -1.
    ZELUnicodeString path = "stale";
    EXPECT_EQ(ZELRbaImageServices::GetProjectionPath(nullptr, path), -1);
    EXPECT_TRUE(path.IsEmpty());
    struct Row
    {
        int state;
        const char* path;
    } rows[] = {{ZELPLMFileResolved, "/store/files/wood.png"}, {ZELPLMFileNone, ""}, {ZELPLMFileUnresolved, ""}};
    // The fake holds the same path in all three rows. Only the resolved one may return it, and the
    // state itself comes back as the result.
    for (const Row& row : rows) {
        auto* doc = new FakeDocument(row.state, "/store/files/wood.png");
        path = "stale";
        EXPECT_EQ(ZELRbaImageServices::GetProjectionPath(doc, path), row.state);
        EXPECT_EQ(path, row.path);
        doc->Release();
    }
}

TEST(ZELRbaImageServices, SvgIsDrawnAtTheSizeAsked)
{
    ScratchDir dir;
    // A 2:1 drawing: red left half, blue right half, over transparency at the top.
    dir.Write("flag.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
                          "<rect x='0' y='5' width='10' height='5' fill='#ff0000'/>"
                          "<rect x='10' y='5' width='10' height='5' fill='#0000ff'/></svg>");
    const ZELListValZELUnicodeString folders{ZELUnicodeString(dir.Path())};

    // Asking for 40 gives a width of 40, and the height follows from the 2:1 shape. Everything in
    // the drawing is scaled by 2.
    ZELPixelImage* big = ZELRbaImageServices::CreatePixelImageFromFullPath(dir.Path() + "/flag.svg", {}, 40);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetWidth(), 40);
    EXPECT_EQ(big->GetHeight(), 20);
    EXPECT_EQ(big->GetFormat(), ZELPixelImageRGBA);
    int r, g, b, a;
    // SVG counts y downwards, so rectangles at y 5 to 10 fill the lower half. Doubled, they cover
    // image rows 0 to 9 from the bottom, red for x 0 to 19 and blue from 20 on. Row 17 is above
    // them and stays transparent. A conversion that forgot to turn the rows over would swap these
    // results.
    big->GetColorAtPixel(5, 2, &r, &g, &b, &a); // bottom left (row 0 is the bottom)
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{255, 0, 0, 255}));
    big->GetColorAtPixel(35, 2, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{0, 0, 255, 255}));
    big->GetColorAtPixel(5, 17, &r, &g, &b, &a); // top: nothing drawn
    EXPECT_EQ(a, 0);
    big->Release();

    // Its own size, and a relative name found in the given folders.
    ZELPixelImage* own = ZELRbaImageServices::CreatePixelImageFromFullPath("flag.svg", folders, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetWidth(), 20);
    EXPECT_EQ(own->GetHeight(), 10);
    own->Release();

    // A size beyond the limit is drawn at the limit.
    ZELPixelImage* huge = ZELRbaImageServices::CreatePixelImageFromFullPath("flag.svg", folders, 1 << 30);
    // An excessive size is cut down, not refused, so an image must still come back.
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->GetWidth(), ZELRbaImageServices::MaxSvgSide);
    huge->Release();

    // The start of a valid drawing that breaks off inside a tag, so the parser has to report
    // failure.
    dir.Write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    dir.Write("empty.svg", "");
    // A drawing larger than a drawing needs to be, and a compressed one, are not read.
    dir.Write("big.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>" +
                             std::string(ZELRbaImageServices::MaxSvgFileBytes, ' '));
    // The bytes are those of flag.svg, which loads above, so it is the file name that gets this
    // one refused.
    fs::copy_file(fs::path(dir.Path()) / "flag.svg", fs::path(dir.Path()) / "flag.svgz");
    for (const char* bad : {"broken.svg", "empty.svg", "missing.svg", "", "big.svg", "flag.svgz"})
        EXPECT_EQ(ZELRbaImageServices::CreatePixelImageFromFullPath(bad, folders, 24), nullptr) << bad;
}

TEST(ZELRbaImageServices, PicturesAreReadThroughTheImageArea)
{
    ScratchDir dir;
    auto* source = new ZELPixelImage(6, 4, ZELPixelImageRGB);
    unsigned char* px = source->GetPixelsToModify();
    // Steps one 3-byte pixel at a time and sets only its first channel, red. Green and blue keep
    // the zeros of a new image.
    for (int i = 0; i < 6 * 4 * 3; i += 3)
        px[i] = 200;
    // Stops the test on failure, since everything after it reads this file.
    ASSERT_EQ(source->WriteToFile("PNG", (dir.Path() + "/red.png").c_str()), S_OK);
    source->Release();

    // The size argument is for drawings only: a picture comes at its own size.
    ZELPixelImage* read = ZELRbaImageServices::CreatePixelImageFromFullPath(dir.Path() + "/red.png", {}, 24);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetWidth(), 6);
    EXPECT_EQ(read->GetHeight(), 4);
    int r, g, b, a;
    read->GetColorAtPixel(1, 1, &r, &g, &b, &a);
    // PNG is lossless, so the value must come back exactly.
    EXPECT_EQ(r, 200);
    read->Release();

    // The name promises a PNG but the content does not decode. The caller gets null, not an
    // invalid image it would have to release.
    dir.Write("fake.png", "not a picture");
    EXPECT_EQ(ZELRbaImageServices::CreatePixelImageFromFullPath(dir.Path() + "/fake.png", {}, 24), nullptr);
}
