#pragma once
// The thumbnails of the icon list's pictures, made once and kept on disk.
//
// A thumbnail has its longer side ThumbnailSide (92) pixels; the other side is the
// source's other side x 92 / its longer side, truncated, lowered by 1 when odd (a square
// gives 92 x 92; small pictures are enlarged). Pictures with alpha are laid over the
// cell's white background first, so thumbnails are opaque.
//
// Folder: "<ZELTemp>/.icons" when the environment variable ZELTemp is set (and not
// empty); otherwise the user's cache folder, "$XDG_CACHE_HOME/ZELRbaDlgComponent/icons"
// or "$HOME/.cache/ZELRbaDlgComponent/icons". Without any of them thumbnails are made
// but not kept. The folder is created once per process (the first time it is needed).
//
// File: "<name>-<key>.jpg", a JPEG file, where <name> is the source's file name without
// its extension (characters other than letters, digits, '.', '-' and '_' replaced by '_',
// at most 40 of them) for whoever looks into the folder, and <key> 16 hexadecimal digits
// of a 64-bit FNV-1a hash of the source's absolute normalised path, its size in bytes and
// its modification time in nanoseconds. So two "wood.jpg" of different folders never
// share a thumbnail, and an edited picture gets a new one (the old file stays until the
// folder is cleaned). Files are written to a temporary name and renamed, so a reader never
// sees half a file.
//
// A cached file is used when it reads as a picture no larger than the 94-pixel cell;
// otherwise (a damaged or foreign file) the thumbnail is made again and written over it.
// A source that cannot be read is remembered (by the same key) for the life of the
// process and not tried again until it changes.
//
// The thumbnails made or read are also kept in memory (up to MemoryLimit of them, then
// all let go and the count starts again), so lines that show the same file share one
// picture and scrolling back to a row reads nothing.
//
// One cache serves the process (Get()); everything runs on the user-interface thread. It
// is exported for the tests, the benchmarks and the gallery, which look at what it did.
#include "ZELRbaDlgComponent_export.h"
#include "ZELString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

class ZELPixelImage;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaThumbnailCache
{
public:
    static constexpr int ThumbnailSide = 92;
    static constexpr int CellSide = 94;
    static constexpr std::size_t MemoryLimit = 1024;

    static ZELRbaThumbnailCache& Get();

    // The thumbnail of the picture file `path` (one reference for the caller), or null
    // when the file cannot be read.
    ZELPixelImage* GetThumbnail(const ZELString& path);

    // The folder as the environment gives it now (empty: none).
    static std::string GetDirectory();
    // The size of the thumbnail of a width x height picture (both above 0).
    static void ThumbnailSize(int width, int height, int& thumbnailWidth, int& thumbnailHeight);
    // The cache file's name for a source, without the folder; empty when `path` is no
    // file (it cannot be looked at).
    static std::string CacheFileName(const ZELString& path);

    // What the cache did, for tests and benchmarks.
    struct Counts
    {
        long sourceReads = 0; // sources decoded
        long cacheHits = 0;   // thumbnails read from the folder
        long cacheWrites = 0; // thumbnails written to the folder
        long failures = 0;    // sources that could not be read (each once)
        long memoryHits = 0;  // thumbnails that were in memory already
    };
    const Counts& GetCounts() const { return _counts; }
    // Forgets the remembered failures, the folders made, the thumbnails in memory and the
    // counts (tests that change files).
    void Reset();
    // Lets go of the thumbnails in memory only.
    void ReleaseMemory();

private:
    ZELRbaThumbnailCache() = default;
    // At the end of the process: the thumbnails in memory are let go.
    ~ZELRbaThumbnailCache() { ReleaseMemory(); }
    struct Source
    {
        std::string normalized; // absolute, normalised path
        std::string key;        // path, size and time, as a text
    };
    static bool Describe(const ZELString& path, Source& source);
    static std::string FileName(const Source& source);
    bool EnsureDirectory(const std::string& directory);
    ZELPixelImage* MakeThumbnail(const ZELString& path);

    void Remember(const std::string& key, ZELPixelImage* thumbnail);

    std::unordered_map<std::string, ZELPixelImage*> _memory;
    std::unordered_set<std::string> _failed;
    std::unordered_set<std::string> _directoriesMade;
    Counts _counts;
};
