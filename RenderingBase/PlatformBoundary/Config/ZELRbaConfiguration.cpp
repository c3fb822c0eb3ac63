#include "ZELRbaConfiguration.h"

#include "QRNSysTrace.h"
#include "ZELResourceLocator.h"
#include "ZELUtf8.h"

#include <toml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace ZELRbaConfiguration {
namespace {

constexpr const char* FileName = "ZELRbaConfiguration.toml";
// A configuration file is a few kilobytes; these bounds keep a corrupt or hostile file
// from taking the parser's time or stack. The parser reads about 2 MB a second, and the
// first control of a program waits for it: 64 KiB (some 1500 lines) costs it at most
// 40 ms, where a 3.5 MB file cost two seconds.
constexpr std::uintmax_t MaxFileBytes = 64u << 10;
constexpr int MaxNesting = 64;
// The parser's time grows with the square of the entries of one array or inline table
// (an inline table of 7500 keys, 59 KB, took it 2.7 seconds). No value here is an array,
// and a table written inline is a handful of keys.
constexpr int MaxEntries = 256;

struct CachedFile
{
    long long time = 0; // modification time in nanoseconds
    std::uintmax_t size = 0;
    std::shared_ptr<const toml::value> root; // null: absent or malformed
};

std::mutex& CacheMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, CachedFile>& Cache()
{
    static std::map<std::string, CachedFile> cache;
    return cache;
}

// Given a quote at `start`, the offset of the last byte of the string it opens: one of
// TOML's four kinds, '...' and "..." on one line, '''...''' and """...""" over several.
// A one-line string that the line ends first stops at the line end, where the parser stops
// it too. Quotes must be paired as the parser pairs them, or the brackets after a string
// such as '''it's''' would pass for text and escape the count below.
std::size_t StringEnd(const std::string& text, std::size_t start)
{
    const char quote = text[start];
    const bool basic = quote == '"';
    const bool multiline = text.compare(start, 3, std::string(3, quote)) == 0;
    std::size_t i = start + (multiline ? 3 : 1);
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && basic) {
            // An escaped byte; a line-ending backslash continues only a multi-line string.
            if (!multiline && i + 1 < text.size() && text[i + 1] == '\n')
                return i + 1;
            ++i;
        } else if (c == '\n' && !multiline) {
            return i;
        } else if (c == quote && !multiline) {
            return i;
        } else if (c == quote && text.compare(i, 3, std::string(3, quote)) == 0) {
            // The closing delimiter may follow one or two quotes of the content:
            // '''a''''' is "a''".
            std::size_t end = i + 2;
            for (int extra = 0; extra < 2 && end + 1 < text.size() && text[end + 1] == quote; ++extra)
                ++end;
            return end;
        }
    }
    return text.size();
}

// The deepest nesting of tables and arrays that the text can make, outside strings and
// comments, and the most entries of one array or inline table (a trailing comma counts as
// one more): brackets and braces, and the parts of dotted keys and table names
// ("a.b.c = 1" puts the 1 three tables deep, as "[a.b.c]" does its keys). The TOML parser
// descends recursively into arrays and inline tables and copies nested tables once per
// level, so a file of a million '[' would exhaust the stack before it reported an error,
// and a key of a few thousand dotted parts would take minutes and then the stack too.
struct Shape
{
    int nesting = 0; // the deepest nesting
    int entries = 0; // the most entries of one array or inline table
};

Shape ShapeOf(const std::string& text)
{
    // Per open bracket or brace: which one, the depth around it, and its entries so far.
    struct Open
    {
        char bracket;
        int depth;
        int entries;
    };
    std::vector<Open> open;
    int widest = 0;
    int depth = 0, deepest = 0;
    int tableDepth = 0;  // the parts of the last table name: its keys sit below them
    bool key = true;     // reading a key (at a line start, or after '{' or ',' in an inline table)
    bool header = false; // inside "[name]" or "[[name]]"
    bool comment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (comment) {
            if (c != '\n')
                continue;
            comment = false;
        }
        if (c == '#') {
            comment = true;
        } else if (c == '"' || c == '\'') {
            // Resume at the string's last byte (or at the line end that cuts it short).
            i = StringEnd(text, i);
            if (i < text.size() && text[i] == '\n')
                --i;
        } else if (c == '\n') {
            if (open.empty()) {
                header = false;
                key = true;
                depth = tableDepth;
            }
        } else if (header) {
            if (c == '.')
                deepest = std::max(deepest, ++depth);
            else if (c == ']') {
                header = false;
                key = false;
                tableDepth = depth;
            }
        } else if (key && c == '.') {
            deepest = std::max(deepest, ++depth);
        } else if (key && c == '=') {
            key = false;
        } else if (c == '[' && key && open.empty()) {
            header = true;
            depth = 0;
            // "[[name]]": the second bracket is part of the header.
            if (i + 1 < text.size() && text[i + 1] == '[')
                ++i;
        } else if (c == '[' || c == '{') {
            open.push_back({c, depth, 1});
            deepest = std::max(deepest, ++depth);
            widest = std::max(widest, 1);
            key = c == '{';
        } else if ((c == ']' || c == '}') && !open.empty()) {
            depth = open.back().depth;
            open.pop_back();
            key = false;
        } else if (c == ',' && !open.empty()) {
            depth = open.back().depth + 1;
            key = open.back().bracket == '{';
            widest = std::max(widest, ++open.back().entries);
        }
    }
    return {deepest, widest};
}

// The parser's report spans several lines: "[error] <where>: <reason>", then the file, then
// source lines as " <n> | <text>". The trace keeps one line: the first line number and the reason.
std::pair<int, std::string> Reason(const std::string& report)
{
    std::string first = report.substr(0, report.find('\n'));
    if (first.rfind("[error] ", 0) == 0)
        first.erase(0, 8);
    if (const auto colon = first.find(": "); first.rfind("toml::", 0) == 0 && colon != std::string::npos)
        first.erase(0, colon + 2);
    while (!first.empty() && (first.back() == '.' || first.back() == ' '))
        first.pop_back();
    int line = 0;
    std::size_t at = report.find('\n');
    while (at != std::string::npos && line == 0) {
        std::size_t i = at + 1;
        while (i < report.size() && report[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < report.size() && report[j] >= '0' && report[j] <= '9' && j - i < 9)
            ++j;
        if (j > i && report.compare(j, 2, " |") == 0)
            line = std::stoi(report.substr(i, j - i));
        at = report.find('\n', at + 1);
    }
    return {line, first};
}

std::shared_ptr<const toml::value> ParseFile(const std::string& path, std::uintmax_t size)
{
    if (size > MaxFileBytes) {
        ZELHostTrace().Warning("%s: %llu bytes is too large for a configuration file (at most %llu); skipped", path,
                               static_cast<unsigned long long>(size), static_cast<unsigned long long>(MaxFileBytes));
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ZELHostTrace().Warning("%s: cannot be read; skipped", path);
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    // TOML files are UTF-8, and the parser's own error path for a bad sequence inside a
    // string reads past its buffer, so such a file never reaches it.
    if (const std::size_t bad = ZELUtf8::FirstInvalid(text); bad != std::string::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
        ZELHostTrace().Warning("%s:%d: not valid UTF-8; file skipped", path, line);
        return nullptr;
    }
    const Shape shape = ShapeOf(text);
    if (shape.nesting > MaxNesting) {
        ZELHostTrace().Warning("%s: arrays or tables nested deeper than %d; skipped", path, MaxNesting);
        return nullptr;
    }
    if (shape.entries > MaxEntries) {
        ZELHostTrace().Warning("%s: an array or inline table of more than %d entries; skipped", path, MaxEntries);
        return nullptr;
    }
    try {
        std::istringstream stream(text);
        auto root = std::make_shared<const toml::value>(toml::parse(stream, path));
        return root;
    } catch (const std::exception& error) {
        const auto [line, reason] = Reason(error.what());
        if (line > 0)
            ZELHostTrace().Warning("%s:%d: %s; file skipped", path, line, reason);
        else
            ZELHostTrace().Warning("%s: %s; file skipped", path, reason);
        return nullptr;
    }
}

// The parsed file at `path`, read again only when it changed; null when absent or malformed.
// One stat() per file and call: the readers of the ratio bounds consult the configuration
// at every get.
std::shared_ptr<const toml::value> Load(const std::string& path)
{
    struct stat info {};
    std::lock_guard lock(CacheMutex());
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Cache().erase(path);
        return nullptr;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    const long long time = static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec;
    auto it = Cache().find(path);
    if (it != Cache().end() && it->second.size == size && it->second.time == time)
        return it->second.root;
    CachedFile entry{time, size, ParseFile(path, size)};
    Cache()[path] = entry;
    return entry.root;
}

std::string FloatText(double v)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, v);
    return std::string(text, result.ptr);
}

const toml::value* Find(const toml::value& table, const std::string& key)
{
    if (!table.is_table())
        return nullptr;
    const auto& t = table.as_table();
    if (const auto it = t.find(key); it != t.end())
        return &it->second;
    // A dotted path through nested tables.
    const toml::value* node = &table;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_table() || part.empty())
            return nullptr;
        const auto& nt = node->as_table();
        const auto it = nt.find(part);
        if (it == nt.end())
            return nullptr;
        node = &it->second;
        if (dot == std::string::npos)
            return node;
        start = dot + 1;
    }
    return nullptr;
}

// The value as text, or nothing for arrays and tables.
std::optional<std::string> Text(const toml::value& v)
{
    switch (v.type()) {
    case toml::value_t::string: return v.as_string().str;
    case toml::value_t::integer: return std::to_string(v.as_integer());
    case toml::value_t::floating: return FloatText(v.as_floating());
    case toml::value_t::boolean: return std::string(v.as_boolean() ? "true" : "false");
    case toml::value_t::offset_datetime:
    case toml::value_t::local_datetime:
    case toml::value_t::local_date:
    case toml::value_t::local_time: {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    case toml::value_t::array:
    case toml::value_t::table:
    case toml::value_t::empty: return std::nullopt;
    }
    return std::nullopt;
}

const char* LevelName(Level level)
{
    switch (level) {
    case Defaults: return "defaults";
    case Site: return "site";
    case User: return "user";
    }
    return "?";
}

} // namespace

std::vector<LevelFile> GetLevelFiles()
{
    std::vector<LevelFile> files;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty or relative XDG_CONFIG_HOME is to be ignored, as the XDG base directory rules say.
    if (xdg && xdg[0] == '/')
        files.push_back({User, (std::filesystem::path(xdg) / "zelrba" / FileName).string()});
    else if (home && home[0] == '/')
        files.push_back({User, (std::filesystem::path(home) / ".config" / "zelrba" / FileName).string()});
    if (const char* site = std::getenv("ZELSiteConfig"); site && *site)
        files.push_back({Site, (std::filesystem::path(site) / FileName).string()});
    const ZELString defaults = ZELResourceLocator::FindResource(FileName);
    if (!defaults.IsEmpty())
        files.push_back({Defaults, defaults.str()});
    return files;
}

int GetHierarchicalValue(const ZELString& catalog, const ZELString& key, ZELString& value)
{
    if (catalog.IsEmpty() || key.IsEmpty())
        return -2;
    for (const auto& file : GetLevelFiles()) {
        const auto root = Load(file.path);
        if (!root || !root->is_table())
            continue;
        const auto& top = root->as_table();
        const auto table = top.find(catalog.str());
        if (table == top.end())
            continue;
        if (!table->second.is_table()) {
            ZELHostTrace().Warning("%s: %s is not a table; %s level passed over for it", file.path, catalog,
                                   LevelName(file.level));
            continue;
        }
        const toml::value* node = Find(table->second, key.str());
        if (!node)
            continue;
        auto text = Text(*node);
        if (!text) {
            ZELHostTrace().Warning("%s: [%s] %s is an array or a table, not a value; %s level passed over",
                                   file.path, catalog, key, LevelName(file.level));
            continue;
        }
        value = ZELString(std::move(*text));
        return file.level;
    }
    return -1;
}

void ClearCache()
{
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

} // namespace ZELRbaConfiguration
