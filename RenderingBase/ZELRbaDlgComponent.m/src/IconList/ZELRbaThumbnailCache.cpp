/*
 * Turns a picture path into a small opaque image, decoding the source only when nothing kept from
 * earlier will do. Describe joins path, size and modification time into one key; that key finds
 * remembered failures and images in memory, and its hash names the file on disk, so a changed
 * picture misses in all three. GetThumbnail tries them in that order, then falls back to
 * MakeThumbnail. Images are reference counted: the map holds one reference for each entry, and the
 * caller gets another.
 */
#include "ZELRbaThumbnailCache.h"

#include "ZELFileServices.h"
#include "ZELPixelImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The cell's background, under pictures with alpha.
constexpr int kBackground = 255;
// With the hyphen, 16 digits and ".jpg", a cache file name has at most 40 + 1 + 16 + 4 = 61 bytes.
constexpr std::size_t kMaxNameLength = 40;

// Names on disk depend on this value, so any change to it makes the files already kept unfindable.
// The product wraps modulo 2^64, which is well defined for unsigned integers.
std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// An opaque copy of a picture with alpha, laid over the background; the picture itself
// (with a reference added) when it has no alpha.
ZELPixelImage* Flatten(ZELPixelImage* image)
{
    const ZELPixelImageFormat format = image->GetFormat();
    if (format != ZELPixelImageLA && format != ZELPixelImageRGBA) {
        image->AddRef();
        return image;
    }
    const int w = image->GetWidth(), h = image->GetHeight();
    auto* flat = new ZELPixelImage(w, h, format == ZELPixelImageLA ? ZELPixelImageL : ZELPixelImageRGB);
    if (!flat->IsValid()) {
        flat->Release();
        return nullptr;
    }
    // Alpha is the last byte of a pixel, so the number of colour bytes is also its index: 1 for
    // LA, 3 for RGBA.
    const int in = image->GetbytesPerPixel(), colours = in - 1;
    const unsigned char* src = image->GetPixels();
    unsigned char* dst = flat->GetPixelsToModify();
    for (std::size_t i = 0, count = std::size_t(w) * h; i < count; ++i, src += in, dst += colours) {
        // Adding 127 before the division rounds to the nearest value: colour 100 with alpha 128
        // gives (12800 + 32385 + 127) / 255 = 177. Alpha 255 returns the colour unchanged, alpha 0
        // the background.
        const int a = src[colours];
        for (int c = 0; c < colours; ++c)
            dst[c] = static_cast<unsigned char>((src[c] * a + kBackground * (255 - a) + 127) / 255);
    }
    flat->SetXPixelSize(image->HasPixelSize() ? image->GetXPixelSize() : 1.0f);
    flat->SetYPixelSize(image->HasPixelSize() ? image->GetYPixelSize() : 1.0f);
    return flat;
}

} // namespace

ZELRbaThumbnailCache& ZELRbaThumbnailCache::Get()
{
    static ZELRbaThumbnailCache cache;
    return cache;
}

void ZELRbaThumbnailCache::ReleaseMemory()
{
    // This gives up only the map's own references; a picture that a caller still holds lives on.
    for (auto& [key, image] : _memory)
        image->Release();
    _memory.clear();
}

void ZELRbaThumbnailCache::Remember(const std::string& key, ZELPixelImage* thumbnail)
{
    if (_memory.size() >= MemoryLimit)
        ReleaseMemory();
    // The key must not be in the map yet: emplace would leave the old entry, and the reference
    // added here would have no owner. GetThumbnail calls this only after a failed lookup.
    thumbnail->AddRef();
    _memory.emplace(key, thumbnail);
}

void ZELRbaThumbnailCache::Reset()
{
    ReleaseMemory();
    _failed.clear();
    _directoriesMade.clear();
    _counts = Counts();
}

std::string ZELRbaThumbnailCache::GetDirectory()
{
    if (const char* temp = ZELGetEnv("ZELTemp"); temp && *temp)
        return ZELNormalizePath((std::string(temp) + "/.icons").c_str());
    // A relative value here or in HOME is passed over as if it were unset.
    if (const char* cache = ZELGetEnv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return ZELNormalizePath((std::string(cache) + "/ZELRbaDlgComponent/icons").c_str());
    if (const char* home = ZELGetEnv("HOME"); home && home[0] == '/')
        return ZELNormalizePath((std::string(home) + "/.cache/ZELRbaDlgComponent/icons").c_str());
    return {};
}

// For example, 400 x 300 gives 92 x 69, lowered to 92 x 68. The shorter side can come out as 0,
// which MakeThumbnail corrects.
void ZELRbaThumbnailCache::ThumbnailSize(int width, int height, int& thumbnailWidth, int& thumbnailHeight)
{
    // In 64 bits: a side times 92 must not overflow.
    if (width > height) {
        thumbnailWidth = ThumbnailSide;
        thumbnailHeight = static_cast<int>(static_cast<long long>(height) * ThumbnailSide / width);
        if (thumbnailHeight % 2)
            --thumbnailHeight;
    } else {
        thumbnailWidth = static_cast<int>(static_cast<long long>(width) * ThumbnailSide / height);
        thumbnailHeight = ThumbnailSide;
        if (thumbnailWidth % 2)
            --thumbnailWidth;
    }
}

bool ZELRbaThumbnailCache::Describe(const ZELString& path, Source& source)
{
    std::error_code ec;
    const fs::path file = fs::absolute(fs::path(ZELNormalizePath(path.c_str())), ec).lexically_normal();
    if (ec || !fs::is_regular_file(file, ec))
        return false;
    const auto size = fs::file_size(file, ec);
    if (ec)
        return false;
    const auto time = fs::last_write_time(file, ec);
    if (ec)
        return false;
    source.normalized = file.string();
    // The file clock's epoch is left to the implementation, so this number is good for comparing,
    // not as a date.
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    // The line breaks keep the numbers apart: without them, size 12 with time 3 would read like
    // size 1 with time 23.
    source.key = source.normalized + '\n' + std::to_string(size) + '\n' + std::to_string(ns);
    return true;
}

std::string ZELRbaThumbnailCache::FileName(const Source& source)
{
    std::string name = fs::path(source.normalized).stem().string();
    for (char& c : name) {
        // Plain ASCII ranges do not depend on the locale. Each byte of a multibyte character
        // becomes its own '_', so the cut below cannot split one.
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                          u == '-' || u == '_';
        if (!keep)
            c = '_';
    }
    if (name.size() > kMaxNameLength)
        name.resize(kMaxNameLength);
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(Fnv1a(source.key)));
    return name + "-" + key + ".jpg";
}

std::string ZELRbaThumbnailCache::CacheFileName(const ZELString& path)
{
    Source source;
    return Describe(path, source) ? FileName(source) : std::string();
}

bool ZELRbaThumbnailCache::EnsureDirectory(const std::string& directory)
{
    if (_directoriesMade.count(directory))
        return true;
    if (FAILED(ZELCreateDirectory(directory.c_str())))
        return false;
    // Only success is remembered, so a folder that could not be made is tried again at the next
    // call.
    _directoriesMade.insert(directory);
    return true;
}

ZELPixelImage* ZELRbaThumbnailCache::MakeThumbnail(const ZELString& path)
{
    // Decoding may stop at 1/2, 1/4 or 1/8 of a JPEG as long as the longer side still
    // covers the thumbnail: that is most of the speed.
    ZELPixelImage* source = ZELPixelImage::CreateFromFile(path.c_str(), 1, ThumbnailSide);
    if (!source)
        return nullptr;
    ++_counts.sourceReads;
    int w = 0, h = 0, tw = 0, th = 0;
    source->GetSize(w, h);
    ThumbnailSize(w, h, tw, th);
    // A picture more than 46 times wider than tall would give a side of 0: one pixel.
    tw = std::max(tw, 1);
    th = std::max(th, 1);
    ZELPixelImage* zoomed = source->CreateZoomedImage(tw, th, 3);
    source->Release();
    if (!zoomed)
        return nullptr;
    // Flattening after the zoom blends at most 92 x 92 pixels instead of the whole source. Flatten
    // returns its own reference even when it hands back the same image, so releasing zoomed is
    // right in both cases.
    ZELPixelImage* flat = Flatten(zoomed);
    zoomed->Release();
    return flat;
}

ZELPixelImage* ZELRbaThumbnailCache::GetThumbnail(const ZELString& path)
{
    Source source;
    if (!Describe(path, source)) {
        // Not a file now; it may appear later, so nothing is remembered.
        return nullptr;
    }
    if (_failed.count(source.key))
        return nullptr;
    if (auto known = _memory.find(source.key); known != _memory.end()) {
        ++_counts.memoryHits;
        // The caller shares this image with the map and other callers, so its pixels must not be
        // changed.
        known->second->AddRef();
        return known->second;
    }

    const std::string directory = GetDirectory();
    const bool keep = !directory.empty() && EnsureDirectory(directory);
    const std::string cacheFile = keep ? directory + "/" + FileName(source) : std::string();
    std::error_code ec;
    if (keep && fs::is_regular_file(cacheFile, ec)) {
        if (ZELPixelImage* cached = ZELPixelImage::CreateFromFile(cacheFile.c_str(), 1, 0)) {
            if (cached->GetWidth() <= CellSide && cached->GetHeight() <= CellSide) {
                ++_counts.cacheHits;
                // The reference from CreateFromFile passes to the caller; Remember adds the map's
                // own.
                Remember(source.key, cached);
                return cached;
            }
            cached->Release();
        }
    }

    ZELPixelImage* thumbnail = MakeThumbnail(path);
    if (!thumbnail) {
        _failed.insert(source.key);
        ++_counts.failures;
        return nullptr;
    }
    // A failed write costs only the copy on disk: the thumbnail is still remembered and returned.
    if (keep && SUCCEEDED(thumbnail->WriteToFile("JPEG", cacheFile.c_str())))
        ++_counts.cacheWrites;
    Remember(source.key, thumbnail);
    return thumbnail;
}
