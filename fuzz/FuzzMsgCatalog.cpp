// Message catalogs: a catalog file of any bytes, read through the ordinary lookup (the file
// is put on the resource path), then every message built with parameters from the input.
//
// Input: the catalog text, then optionally a line "----" and one parameter text per line
// (at most 12; "/p1" inside a parameter is kept as it is). The first parameter is also
// tried as a catalog name.
#include "FuzzSupport.h"

#include "ZELMsg.h"
#include "ZELMsgCatalog.h"

#include <string>
#include <vector>

namespace {

constexpr const char* CatalogName = "FuzzCatalog";

const std::string& CatalogPath()
{
    static const std::string path = [] {
        ZELFuzz::QuietHostTrace();
        const std::string& folder = ZELFuzz::ScratchFolder();
        ::setenv("ZELResourcePath", folder.c_str(), 1);
        return folder + "/" + CatalogName + ZELMsgCatalog::FileExtension;
    }();
    return path;
}

// The longest text substitution can make: each "/p" of the text replaced by the longest
// parameter (a "/pN" is at least three bytes).
std::size_t SubstitutionBound(const std::string& text, const std::vector<ZELUnicodeString>& parameters)
{
    std::size_t longest = 0;
    for (const auto& p : parameters)
        longest = std::max(longest, p.ConvertToUtf8().size());
    return text.size() + (text.size() / 3 + 1) * longest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = CatalogPath();
    const auto fields = ZELFuzz::SplitFields(ZELFuzz::Bytes(data, size), 2);

    std::vector<ZELUnicodeString> parameters;
    if (fields.size() > 1) {
        std::string_view rest = fields[1];
        while (!rest.empty() && parameters.size() < 12)
            parameters.emplace_back(std::string(ZELFuzz::TakeLine(rest)));
    }
    const int count = static_cast<int>(parameters.size());

    if (!ZELFuzz::WriteFile(path, fields[0]))
        return 0;
    // Every input is a new file: the cache must not answer from the previous one.
    ZELMsgCatalog::ClearCache();

    ZELMsgCatalog catalog;
    ZEL_FUZZ_CHECK(catalog.LoadMsgCatalog(CatalogName) == S_OK, "a catalog file on the path is found");
    std::vector<ZELString> keys;
    const int keyCount = catalog.GetCatalogKeys(keys);
    ZEL_FUZZ_CHECK(keyCount == static_cast<int>(keys.size()), "the key count is the number of keys");

    for (int i = 0; i < keyCount; ++i) {
        const ZELString& key = keys[static_cast<std::size_t>(i)];
        ZEL_FUZZ_CHECK(!key.IsEmpty(), "no empty key");
        ZEL_FUZZ_CHECK(i == 0 || keys[static_cast<std::size_t>(i) - 1].str() < key.str(), "keys in byte order, once each");
        const ZELMsg msg = catalog.GetCatalogMsg(key);
        ZEL_FUZZ_CHECK(msg.Exists(), "a listed key has a message");
        const std::string& text = msg.GetText().ConvertToUtf8();
        ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(text), "message texts are valid UTF-8");
        ZEL_FUZZ_CHECK(text.find('\0') == std::string::npos, "message texts hold no NUL");

        ZEL_FUZZ_CHECK(msg.BuildMessage() == msg.GetText(), "without parameters the text is unchanged");
        const ZELUnicodeString built = msg.BuildMessage(parameters.data(), count);
        ZEL_FUZZ_CHECK(built.ConvertToUtf8().size() <= SubstitutionBound(text, parameters), "substitution is bounded");

        // The static lookup reads the same catalog through the cache.
        const ZELUnicodeString again =
            ZELMsgCatalog::BuildMessage(CatalogName, key, parameters.data(), count, "fallback");
        ZEL_FUZZ_CHECK(again == built, "the static lookup gives the object's text");
        ZELUnicodeString title;
        (void)ZELMsgCatalog::FindControlText(CatalogName, key, "Title", title);
    }

    // A missing key gives the default, with its parameters replaced too.
    const ZELUnicodeString fallback = count > 0 ? parameters[0] : ZELUnicodeString("/p1 /p2 /p12");
    const ZELUnicodeString missing =
        ZELMsgCatalog::BuildMessage(CatalogName, "no key has this name!", parameters.data(), count, fallback);
    ZEL_FUZZ_CHECK(missing == ZELMsg::Substitute(fallback, parameters.data(), count), "a missing key gives the default");
    // A parameter as a catalog name: a refused name (a path, "..", a blank) gives the default
    // and reads nothing.
    if (count > 0) {
        const ZELString name = parameters[0].ConvertToChar();
        ZELUnicodeString found("untouched");
        const bool hit = ZELMsgCatalog::FindMessage(name, "A", found);
        ZEL_FUZZ_CHECK(hit || found == "untouched", "a failed lookup leaves the text alone");
        ZEL_FUZZ_CHECK(!hit || ZELMsgCatalog::IsValidName(name), "only a valid name finds a catalog");
    }
    // Parameters announced but not given are refused, not read.
    (void)ZELMsgCatalog::BuildMessage(CatalogName, keyCount > 0 ? keys[0] : ZELString("k"), nullptr, 3, fallback);
    return 0;
}
