#pragma once
// Small helpers shared by the fuzz targets: cutting an input into fields, a private
// scratch folder, a quiet host channel and checks that crash on a broken promise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// A broken promise of the code under test: reported and turned into a crash, which is
// what libFuzzer and the replay driver both treat as a finding.
#define ZEL_FUZZ_CHECK(condition, what)                                                                     \
    do {                                                                                                    \
        if (!(condition)) {                                                                                 \
            std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, #condition, what);   \
            std::abort();                                                                                   \
        }                                                                                                   \
    } while (false)

namespace ZELFuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Splits `input` at each line that is exactly `separator` ("text\n----\nmore" gives "text",
// "more"). Hand-written seeds stay readable, and the fuzzer finds the separator quickly
// from the seeds that use it. At most `maxFields` fields; the last keeps the rest.
inline std::vector<std::string_view> SplitFields(std::string_view input, std::size_t maxFields,
                                                 std::string_view separator = "----")
{
    std::vector<std::string_view> fields;
    const std::string marker = "\n" + std::string(separator) + "\n";
    while (fields.size() + 1 < maxFields) {
        const std::size_t at = input.find(marker);
        if (at == std::string_view::npos)
            break;
        fields.push_back(input.substr(0, at));
        input.remove_prefix(at + marker.size());
    }
    fields.push_back(input);
    return fields;
}

// The first line of `input` (without its '\n'), and `input` moved past it.
inline std::string_view TakeLine(std::string_view& input)
{
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

// The text up to its first NUL: what a C string holding these bytes would read.
inline std::string CString(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

// True for well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// A folder of our own, made on first use under $TMPDIR (or /tmp) and removed at exit.
const std::string& ScratchFolder();

// Writes `contents` to `path` whole; false when it cannot.
bool WriteFile(const std::string& path, std::string_view contents);

// Silences the host channel, whose lines about the bad input would otherwise cost more
// than the parsing. An explicit ZELTrace in the environment (ZELTrace=ZELHost to see the
// lines of one input) is left alone.
void QuietHostTrace();

} // namespace ZELFuzz
