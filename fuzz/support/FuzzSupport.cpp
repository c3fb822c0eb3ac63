/*
 * Gives the fuzz targets a strict UTF-8 check, whole-file output, a scratch folder and a default
 * trace setting. The first ScratchFolder call makes the folder, or aborts, and later calls return
 * the same path. The functions share no other state.
 */
#include "FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace ZELFuzz {

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char c = b(i);
        std::size_t n = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) { n = 3; lo = 0xA0; }
        else if (c >= 0xE1 && c <= 0xEC) n = 3;
        else if (c == 0xED) { n = 3; hi = 0x9F; }
        else if (c >= 0xEE && c <= 0xEF) n = 3;
        else if (c == 0xF0) { n = 4; lo = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) { n = 4; hi = 0x8F; }
        else return false;
        // The size test comes first so that b(i + 1) stays inside the text. E0 80 80 fails here,
        // as 0x80 is below lo, 0xA0.
        if (i + n > text.size() || b(i + 1) < lo || b(i + 1) > hi)
            return false;
        for (std::size_t k = 2; k < n; ++k)
            if (b(i + k) < 0x80 || b(i + k) > 0xBF)
                return false;
        i += n;
    }
    return true;
}

const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/zelfuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        // The atexit handler cannot capture, so it needs a static; built before the registration,
        // it outlives the handler's run.
        static std::string made;
        made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern;
    }();
    return folder;
}

bool WriteFile(const std::string& path, std::string_view contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Flushing brings out write errors still held back by buffering; a failed open also gives
    // false.
    return static_cast<bool>(out.flush());
}

void QuietHostTrace()
{
    ::setenv("ZELTrace", "-ZELHost", 0);
}

} // namespace ZELFuzz
