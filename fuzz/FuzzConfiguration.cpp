// The layered configuration: any bytes as the user's configuration file, read through the
// ordinary lookup. A file that is not valid TOML (or is too deep or too large to be a
// configuration file) must be passed over with a trace line, never crash, hang or exhaust
// the stack; a value found must be one the file can hold.
//
// Input: the whole file. The lookups ask for the keys the seeds use and for dotted paths.
#include "FuzzSupport.h"

#include "ZELRbaConfiguration.h"

#include <filesystem>
#include <string>

namespace {

const std::string& UserFile()
{
    static const std::string path = [] {
        ZELFuzz::QuietHostTrace();
        const std::string& folder = ZELFuzz::ScratchFolder();
        std::filesystem::create_directories(folder + "/config/zelrba");
        ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        ::unsetenv("ZELSiteConfig");
        // Short defaults of our own in place of the shipped ones: parsing those again for
        // every input would take most of the time, and they are not what is fuzzed.
        ZELFuzz::WriteFile(folder + "/ZELRbaConfiguration.toml", "[ZELRbaUIScalarRatio]\nRatioHardMaximum = 100.0\n");
        ::setenv("ZELResourcePath", folder.c_str(), 1);
        return folder + "/config/zelrba/ZELRbaConfiguration.toml";
    }();
    return path;
}

struct Lookup
{
    const char* catalog;
    const char* key;
};

constexpr Lookup Lookups[] = {
    {"ZELRbaUIScalarRatio", "RatioHardMinimum"},
    {"ZELRbaUIScalarRatio", "RatioDecimalPrecision"},
    {"SystemColors", "ButtonFace"},
    {"a", "b"},
    {"a", "b.c"},
    {"a", "b.c.d"},
    {"a", "."},
    {"a", "b."},
    {"a", ".b"},
    {"a", "b..c"},
    {"a.b", "c"},
    {"", "b"},
    {"a", ""},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = UserFile();
    if (!ZELFuzz::WriteFile(path, ZELFuzz::Bytes(data, size)))
        return 0;
    // A rewrite within one tick of the file clock can keep size and time: read it anew.
    ZELRbaConfiguration::ClearCache();

    for (const Lookup& lookup : Lookups) {
        ZELString value("untouched");
        const int level = ZELRbaConfiguration::GetHierarchicalValue(lookup.catalog, lookup.key, value);
        if (!*lookup.catalog || !*lookup.key) {
            ZEL_FUZZ_CHECK(level == -2 && value == "untouched", "an empty catalog or key is refused");
            continue;
        }
        ZEL_FUZZ_CHECK(level >= -1 && level <= ZELRbaConfiguration::User, "a level or not found");
        if (level < 0)
            ZEL_FUZZ_CHECK(value == "untouched", "nothing found leaves the value alone");
        if (level == ZELRbaConfiguration::User)
            ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(value.str()), "TOML strings are UTF-8");
    }
    return 0;
}
