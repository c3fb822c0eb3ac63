/*
 * Reads message catalogs from text files into maps of key to text, keeps them in a process-wide
 * cache and answers queries from them. A query by catalog name goes through Lookup, which gives
 * the cached contents or has Read find the file, Parse split it into lines and ParseLine take a
 * line apart. Contents are filled before they are shared and are const from then on, so queries
 * search them without a lock; the mutex guards the cache map. A catalog object keeps its own
 * reference from LoadMsgCatalog, while the static text queries go through the cache.
 */
#include "ZELMsgCatalog.h"

#include "QRNSysTrace.h"
#include "ZELResourceLocator.h"
#include "ZELUtf8.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>

class ZELMsgCatalog::Contents
{
public:
    // Path and found are set together, once the file has been opened and its size accepted; until
    // then the object stands for an empty catalog.
    ZELString path;
    bool found = false;
    // Ordered by the bytes of the key, which is the order GetCatalogKeys promises; a hash map here
    // would break it.
    std::map<std::string, std::string> messages;
    // What comes before the last '.' of each key: the controls that have texts here.
    std::unordered_set<std::string> controls;
};

namespace {

// Catalog files are small; anything far larger is not a catalog and is not read whole.
constexpr std::uintmax_t MaxCatalogBytes = 16u << 20;

// Serves both the keys in a file and the catalog names checked by IsValidName, so a character
// added here is allowed in file names too. The ranges are spelled out so that the result does not
// depend on the locale.
bool IsKeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Puts the high bits into the lead byte and six bits into each byte after it. For example, 0x20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t SkipSpaces(std::string_view s, std::size_t i)
{
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return i;
}

bool IsCommentAt(std::string_view s, std::size_t i)
{
    // The bounds test comes first because substr throws when i is past the end; at the last
    // character substr gives one character, so a lone '/' is no comment.
    return i < s.size() && (s[i] == '#' || s.substr(i, 2) == "//");
}

struct Entry
{
    std::string key;
    std::string text;
};

// One quoted text starting at s[i] == '"'; on success i is just after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view s, std::size_t& i, std::string& error)
{
    std::string text;
    ++i;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            ++i;
            return text;
        }
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // there and pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            error = "control character in a text (write it as an escape)";
            return std::nullopt;
        }
        if (c != '\\') {
            // Whole sequences are checked and copied at once, so a malformed one rejects the line
            // instead of ending up in a message.
            const std::size_t n = ZELUtf8::SequenceLength(s, i);
            if (n == 0) {
                error = "text is not valid UTF-8";
                return std::nullopt;
            }
            text.append(s, i, n);
            i += n;
            continue;
        }
        if (i + 1 >= s.size()) {
            error = "unterminated text";
            return std::nullopt;
        }
        const char e = s[i + 1];
        i += 2;
        switch (e) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case 'u': {
            unsigned cp = 0;
            // Steps i along with k. Past the end of the line h becomes NUL, which is no
            // hexadecimal digit, so a cut-off escape ends in the error below.
            for (int k = 0; k < 4; ++k, ++i) {
                const char h = i < s.size() ? s[i] : '\0';
                unsigned v = 0;
                if (h >= '0' && h <= '9') v = static_cast<unsigned>(h - '0');
                else if (h >= 'a' && h <= 'f') v = static_cast<unsigned>(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F') v = static_cast<unsigned>(h - 'A' + 10);
                else {
                    error = "\\u needs four hexadecimal digits";
                    return std::nullopt;
                }
                cp = cp * 16 + v;
            }
            // Surrogates have no UTF-8 form and pairs of them are not combined, so a character
            // above U+FFFF has to stand in the file directly, not as an escape.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) {
                error = "\\u escape of a NUL or a surrogate";
                return std::nullopt;
            }
            AppendUtf8(text, cp);
            break;
        }
        default:
            // Control characters and bytes of multi-byte characters show as '?', which keeps the
            // trace line on one line and free of broken UTF-8.
            error = std::string("unknown escape \\") + (static_cast<unsigned char>(e) < 0x80 && e >= 0x20 ? std::string(1, e) : std::string("?"));
            return std::nullopt;
        }
    }
    error = "unterminated text";
    return std::nullopt;
}

// One line: nothing (blank or comment), an entry, or an error message.
std::optional<Entry> ParseLine(std::string_view line, std::string& error)
{
    std::size_t i = SkipSpaces(line, 0);
    if (i == line.size() || IsCommentAt(line, i))
        return std::nullopt;
    const std::size_t keyStart = i;
    while (i < line.size() && IsKeyChar(line[i]))
        ++i;
    if (i == keyStart) {
        error = "expected a key (letters, digits, '_', '.', '-')";
        return std::nullopt;
    }
    // The key is copied before the rest is checked, so that the messages below can name it.
    Entry entry{std::string(line.substr(keyStart, i - keyStart)), {}};
    i = SkipSpaces(line, i);
    if (i == line.size() || line[i] != '=') {
        error = "expected '=' after the key \"" + entry.key + "\"";
        return std::nullopt;
    }
    i = SkipSpaces(line, i + 1);
    if (i == line.size() || line[i] != '"') {
        error = "expected a quoted text after '='";
        return std::nullopt;
    }
    // Adjacent quoted texts are joined, so a long text can be written in pieces.
    while (i < line.size() && line[i] == '"') {
        auto piece = ParseQuoted(line, i, error);
        if (!piece)
            return std::nullopt;
        entry.text += *piece;
        i = SkipSpaces(line, i);
    }
    if (i == line.size() || line[i] != ';') {
        error = "expected ';' after the text of \"" + entry.key + "\"";
        return std::nullopt;
    }
    i = SkipSpaces(line, i + 1);
    if (i != line.size() && !IsCommentAt(line, i)) {
        error = "unexpected text after ';'";
        return std::nullopt;
    }
    return entry;
}

// The problems of one file that get a trace line each; the rest are counted in one
// summary line, so that a broken or hostile file of any length costs a few lines.
constexpr int ReportedProblems = 20;

void Parse(std::string_view text, const std::string& path, std::map<std::string, std::string>& messages)
{
    // A byte order mark is no key character, so leaving it in would get the first line rejected.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t start = 0;
    int lineNumber = 0;
    int problems = 0;
    int firstUnreported = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes
        // text.size() and ends the loop.
        std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        ++lineNumber;
        // Files with CRLF line ends leave a '\r' here, which SkipSpaces does not skip and
        // ParseLine would report as unexpected text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string error;
        auto entry = ParseLine(line, error);
        // ParseLine returns no entry both for a blank line and for a bad one; only a filled error
        // tells them apart, so it is tested first.
        if (!error.empty()) {
            // Bad lines and repeated keys share this counter. With 25 problems, 20 get their own
            // line and the summary reports 5 more, 25 in all, starting at the line of the 21st.
            if (++problems <= ReportedProblems)
                ZELHostTrace().Warning("%s:%d: %s; line skipped", path, lineNumber, error);
            else if (!firstUnreported)
                firstUnreported = lineNumber;
            continue;
        }
        if (!entry)
            continue;
        // The text is passed as an lvalue and so copied, which leaves entry->text intact for the
        // assignment below when the key is already there.
        auto [it, inserted] = messages.try_emplace(entry->key, entry->text);
        if (!inserted) {
            if (++problems <= ReportedProblems)
                ZELHostTrace().Warning("%s:%d: key \"%s\" defined again; the later text is kept", path, lineNumber,
                                       entry->key);
            else if (!firstUnreported)
                firstUnreported = lineNumber;
            it->second = std::move(entry->text);
        }
    }
    if (problems > ReportedProblems)
        ZELHostTrace().Warning("%s: %d more lines skipped or defined again from line %d on, not listed (%d in all)",
                               path, problems - ReportedProblems, firstUnreported, problems);
}

std::shared_ptr<const ZELMsgCatalog::Contents> Read(const ZELString& name)
{
    // Each way out returns this object, filled or not. Lookup can therefore cache a failed read as
    // an empty catalog and keep null for refused names.
    auto contents = std::make_shared<ZELMsgCatalog::Contents>();
    const ZELString path = ZELResourceLocator::FindResource(name + ZELString(ZELMsgCatalog::FileExtension));
    if (path.IsEmpty())
        return contents;
    std::ifstream file(path.str(), std::ios::binary);
    if (!file) {
        ZELHostTrace().Warning("%s: cannot be read; catalog %s is empty", path, name);
        return contents;
    }
    file.seekg(0, std::ios::end);
    const auto size = static_cast<std::uintmax_t>(std::max<std::streamoff>(file.tellg(), 0));
    if (size > MaxCatalogBytes) {
        ZELHostTrace().Warning("%s: %llu bytes is too large for a message catalog; catalog %s is empty", path,
                               static_cast<unsigned long long>(size), name);
        return contents;
    }
    file.seekg(0);
    std::ostringstream buffer;
    buffer << file.rdbuf();
    contents->path = path;
    contents->found = true;
    Parse(buffer.str(), path.str(), contents->messages);
    // Collects the part before the last dot: "resetBtn.Title" gives "resetBtn", "a.b.Title" gives
    // "a.b", and a key without a dot gives nothing. FillControlTexts uses the set to skip catalogs
    // quickly.
    for (const auto& [key, text] : contents->messages)
        if (const auto dot = key.rfind('.'); dot != std::string::npos)
            contents->controls.insert(key.substr(0, dot));
    return contents;
}

std::mutex& CacheMutex()
{
    static std::mutex m;
    return m;
}

// To be used only with CacheMutex held. The entries are shared pointers, so contents handed out
// earlier outlive their removal from the map.
std::map<std::string, std::shared_ptr<const ZELMsgCatalog::Contents>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const ZELMsgCatalog::Contents>> cache;
    return cache;
}

// The contents of a catalog, read on first use; null for a refused name.
std::shared_ptr<const ZELMsgCatalog::Contents> Lookup(const ZELString& name)
{
    {
        // Only names that passed the check below are ever kept.
        std::lock_guard lock(CacheMutex());
        if (const auto it = Cache().find(name.str()); it != Cache().end())
            return it->second;
    }
    // Checked before the map is touched, so refused names take no room in the cache; each use of
    // one is reported again.
    if (!ZELMsgCatalog::IsValidName(name)) {
        ZELHostTrace().Error("message catalog name \"%s\" refused", name);
        return nullptr;
    }
    // The lock was released after the first search, so another thread may have filled the slot by
    // now; hence the second test. Read runs under the lock: a catalog is read once even when
    // several threads ask for it together, and other lookups wait meanwhile.
    std::lock_guard lock(CacheMutex());
    auto& slot = Cache()[name.str()];
    if (!slot)
        slot = Read(name);
    return slot;
}

// Gives GetFilePath something to return by reference when the object has no contents.
const ZELString& EmptyString()
{
    static const ZELString empty;
    return empty;
}

} // namespace

// A valid name has no slash, so Read looks for the file directly in a resource directory. The
// limit of 255 bytes applies to the name without its extension.
bool ZELMsgCatalog::IsValidName(const ZELString& name)
{
    const std::string& s = name.str();
    if (s.empty() || s.front() == '.' || s.size() > 255)
        return false;
    for (char c : s)
        if (!IsKeyChar(c))
            return false;
    return true;
}

HRESULT ZELMsgCatalog::LoadMsgCatalog(const ZELString& name)
{
    _name = name;
    // Replaces the earlier contents even on failure. A refused name leaves null here and a catalog
    // not found leaves an empty object; both give E_FAIL.
    _contents = Lookup(name);
    return _contents && _contents->found ? S_OK : E_FAIL;
}

const ZELString& ZELMsgCatalog::GetFilePath() const { return _contents ? _contents->path : EmptyString(); }

bool ZELMsgCatalog::IsLoaded() const { return _contents && _contents->found; }

int ZELMsgCatalog::GetCatalogKeys(std::vector<ZELString>& keys) const
{
    // Cleared before the test, so a caller's old keys do not survive a return of 0.
    keys.clear();
    if (!_contents)
        return 0;
    keys.reserve(_contents->messages.size());
    for (const auto& [key, text] : _contents->messages)
        keys.emplace_back(key);
    return static_cast<int>(keys.size());
}

ZELMsg ZELMsgCatalog::GetCatalogMsg(const ZELString& key) const
{
    if (!_contents)
        return {};
    const auto it = _contents->messages.find(key.str());
    if (it == _contents->messages.end())
        return {};
    return ZELMsg(key, ZELUnicodeString(it->second));
}

ZELUnicodeString ZELMsgCatalog::BuildMessage(const ZELString& catalog, const ZELString& key,
                                             const ZELUnicodeString* parameters, int count,
                                             const ZELUnicodeString& defaultText, const void* /*reserved*/)
{
    // Only a positive count without parameters is reported; a negative one passes on quietly and
    // Substitute takes it as 0.
    if (count > 0 && !parameters) {
        ZELHostTrace().Error("BuildMessage(%s, %s): %d parameters announced but none given", catalog, key, count);
        count = 0;
    }
    ZELUnicodeString text;
    // The return value decides, not the text, so a key with an empty text does not fall back to
    // the default.
    if (!FindMessage(catalog, key, text))
        return ZELMsg::Substitute(defaultText, parameters, count);
    return ZELMsg::Substitute(text, parameters, count);
}

bool ZELMsgCatalog::FindMessage(const ZELString& catalog, const ZELString& key, ZELUnicodeString& text)
{
    // This local reference keeps the contents, and the iterator into them, alive if another thread
    // calls ClearCache meanwhile.
    const auto contents = Lookup(catalog);
    if (!contents)
        return false;
    const auto it = contents->messages.find(key.str());
    if (it == contents->messages.end())
        return false;
    text = ZELUnicodeString(it->second);
    return true;
}

bool ZELMsgCatalog::FindControlText(const ZELString& catalog, const ZELString& control, const char* kind,
                                    ZELUnicodeString& text)
{
    if (!kind || !*kind || control.IsEmpty())
        return false;
    // A separate variable, because FindMessage also succeeds for an empty text and would then
    // overwrite the caller's.
    ZELUnicodeString found;
    if (!FindMessage(catalog, control + ZELString(".") + ZELString(kind), found) || found.IsEmpty())
        return false;
    text = found;
    return true;
}

int ZELMsgCatalog::FillControlTexts(const ZELString& catalog, const ZELString& control, const char* const* kinds,
                                    ZELUnicodeString* const* texts, int count)
{
    if (control.IsEmpty() || !kinds || !texts || count <= 0)
        return 0;
    const auto contents = Lookup(catalog);
    // The set holds what precedes the last dot of a key, so this shortcut counts on kinds that
    // contain no dot themselves.
    if (!contents || !contents->controls.contains(control.str()))
        return 0;
    int filled = 0;
    std::string key = control.str() + '.';
    // The length of "<control>.", to which the key is cut back for each kind. For "resetBtn" it is
    // 9: "resetBtn.Title" shrinks to "resetBtn." and then becomes "resetBtn.Help".
    const std::size_t stem = key.size();
    for (int i = 0; i < count; ++i) {
        // Texts already filled are passed over, so when several catalogs are tried in turn with
        // the same texts, the earlier one wins.
        if (!kinds[i] || !*kinds[i] || !texts[i] || !texts[i]->IsEmpty())
            continue;
        key.resize(stem);
        key += kinds[i];
        const auto it = contents->messages.find(key);
        if (it == contents->messages.end() || it->second.empty())
            continue;
        *texts[i] = ZELUnicodeString(it->second);
        ++filled;
    }
    return filled;
}

void ZELMsgCatalog::ClearCache()
{
    // Waits for a catalog being read, since Lookup holds the same mutex during Read.
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}
