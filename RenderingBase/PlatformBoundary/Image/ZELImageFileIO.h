#pragma once
// File handling shared by the picture readers and writers: reading a whole file with a
// size limit, and writing through a temporary file that is renamed over the target once
// complete (so a reader never sees half a file, and a failed write leaves the old one).
#include "ZELImage_export.h"
#include <cstddef>
#include <string>
#include <vector>

class ZELIMAGE_EXPORT ZELImageFileIO
{
public:
    // False (with the reason in `error`) for a missing, unreadable, empty or too large file.
    static bool ReadAll(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                        std::string& error);
    // The same checks, and only the first `count` bytes read (fewer for a shorter file).
    static bool ReadHead(const char* path, std::size_t maxBytes, std::size_t count, std::vector<unsigned char>& bytes,
                         std::string& error);

    // A name beside `path` that no other writer of this or another process uses.
    static std::string TemporaryNameFor(const std::string& path);

    // Renames `temporary` over `path`; on failure the temporary file is removed.
    static bool Commit(const std::string& temporary, const std::string& path, std::string& error);

    // Writes `bytes` to `path` through a temporary file.
    static bool WriteAll(const std::string& path, const unsigned char* bytes, std::size_t size, std::string& error);
};
