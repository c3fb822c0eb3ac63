// Catalog texts with parameters, fallbacks and the handling of malformed catalog files.
#include "ZELMsgCatalog.h"
#include "ZELResourceLocator.h"
#include "ZELTraceTestSink.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// A fresh resource directory in front of the resource path, and an empty catalog cache.
class CatalogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_TRUE(_dir.isValid());
        // The optional stays empty when the variable was not set, which TearDown needs to choose
        // between setenv and unsetenv.
        if (const char* old = std::getenv("ZELResourcePath"))
            _oldPath = old;
        UsePath(Dir());
        ZELMsgCatalog::ClearCache();
    }
    void TearDown() override
    {
        if (_oldPath)
            setenv("ZELResourcePath", _oldPath->c_str(), 1);
        else
            unsetenv("ZELResourcePath");
        ZELMsgCatalog::ClearCache();
    }

    std::string Dir() const { return _dir.path().toStdString(); }
    // Leaves the catalog cache alone, so a test that changes the path after a lookup calls
    // ClearCache as well.
    static void UsePath(const std::string& path) { setenv("ZELResourcePath", path.c_str(), 1); }
    // Overwrites the file; an empty dir means the fixture's own directory. Binary mode keeps the
    // bytes as given, which matters for the CRLF and invalid UTF-8 cases.
    void Write(const std::string& name, const std::string& text, const std::string& dir = {}) const
    {
        std::ofstream(( dir.empty() ? Dir() : dir) + "/" + name, std::ios::binary) << text;
    }

    QTemporaryDir _dir;
    std::optional<std::string> _oldPath;
};

// Looks a text up with no parameters, so any difference in the result comes from the catalog or
// the fallback.
ZELUnicodeString Build(const char* catalog, const char* key, const char* fallback = "")
{
    return ZELMsgCatalog::BuildMessage(catalog, key, nullptr, 0, fallback, nullptr);
}

} // namespace

TEST(Msg, ParametersAreReplacedByNumber)
{
    // Twelve values, so that a two-digit number such as /p12 can be tested with a real parameter
    // behind it.
    const ZELUnicodeString params[] = {"0.5", "2", "c", "d", "e", "f", "g", "h", "i", "j", "k", "twelve"};
    struct Row { const char* text; int count; const char* expected; };
    // Numbers count from 1 and are read whole: with two parameters "/p12" stays as it is and does
    // not become "0.5" followed by "2". A number outside the given count, even one too long for an
    // integer, stays in the text, and a count of zero or less replaces nothing.
    const Row rows[] = {
        {"From /p1 to /p2", 2, "From 0.5 to 2"},
        {"/p2 before /p1", 2, "2 before 0.5"},
        {"/p1/p1", 1, "0.50.5"},
        {"twelve is /p12", 12, "twelve is twelve"},
        {"/p12 is not /p1 then 2", 2, "/p12 is not 0.5 then 2"},
        {"missing /p3 stays", 2, "missing /p3 stays"},
        {"/p0 and /p and /px", 2, "/p0 and /p and /px"},
        {"no parameters: /p1", 0, "no parameters: /p1"},
        {"negative count: /p1", -3, "negative count: /p1"},
        {"ends with /p", 2, "ends with /p"},
        {"/p99999999999999999999", 2, "/p99999999999999999999"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ZELMsg::Substitute(r.text, params, r.count), r.expected) << r.text;

    // A parameter's own "/p1" is not replaced again.
    const ZELUnicodeString tricky[] = {"/p2", "x"};
    // The inserted "/p2" stays while the original "/p2" becomes "x". Replacing the parameters one
    // after the other over the whole text would give "x x".
    EXPECT_EQ(ZELMsg::Substitute("/p1 /p2", tricky, 2), "/p2 x");
}

TEST_F(CatalogFixture, BuildMessageGivesTheTextOrTheDefault)
{
    Write("Texts.zelmsg",
          "# texts\n"
          "TooltipTemplate = \"From /p1 to /p2\";\n"
          "Empty = \"\";\n"
          "Unicode = \"Température \\u00b0C \u00e9\";   // trailing comment\n"
          "Escapes = \"a\\\"b\\\\c\\nd\\te\";\n"
          "Joined = \"first, \" \"second\";\n");
    const ZELUnicodeString range[] = {"0.5", "2"};
    EXPECT_EQ(ZELMsgCatalog::BuildMessage("Texts", "TooltipTemplate", range, 2, "", nullptr), "From 0.5 to 2");
    // A key that exists with an empty text counts as found, so the fallback is not used.
    EXPECT_EQ(Build("Texts", "Empty", "fallback"), "");
    EXPECT_EQ(Build("Texts", "Unicode"), "Température °C \u00e9");
    EXPECT_EQ(Build("Texts", "Escapes"), "a\"b\\c\nd\te");
    EXPECT_EQ(Build("Texts", "Joined"), "first, second");

    // Fallbacks: unknown key, missing catalog, refused names; the default gets parameters too.
    EXPECT_EQ(Build("Texts", "NoSuchKey", "fallback"), "fallback");
    EXPECT_EQ(Build("NoSuchCatalog", "TooltipTemplate", "fallback"), "fallback");
    EXPECT_EQ(ZELMsgCatalog::BuildMessage("NoSuchCatalog", "K", range, 2, "/p1..", nullptr), "0.5..");
    // Opened only now, so the "refused" line must come from the two names below and not from the
    // missing catalog above.
    ZELTraceTestSink sink;
    EXPECT_EQ(Build("../Texts", "TooltipTemplate", "fallback"), "fallback");
    EXPECT_EQ(Build("", "TooltipTemplate", "fallback"), "fallback");
    EXPECT_TRUE(sink.Contains("refused", "ZELHost"));
    // Parameters announced but not given are a bad call, not a crash.
    EXPECT_EQ(ZELMsgCatalog::BuildMessage("Texts", "TooltipTemplate", nullptr, 2, "", nullptr), "From /p1 to /p2");
}

TEST_F(CatalogFixture, MalformedLinesAreSkippedAndReported)
{
    struct Row { const char* line; const char* reason; };
    // Each row breaks one rule. The order matters, because the row at index i lands on file line i
    // + 2 and is checked against the trace line at index i. The Control literal is split because
    // "b" would otherwise be read as another hex digit of \x01.
    const Row bad[] = {
        {"= \"no key\";", "expected a key"},
        {"NoEquals \"text\";", "expected '='"},
        {"Unquoted = text;", "expected a quoted text"},
        {"Unterminated = \"text;", "unterminated text"},
        {"NoSemicolon = \"text\"", "expected ';'"},
        {"Trailing = \"text\"; junk", "unexpected text after ';'"},
        {"BadEscape = \"\\q\";", "unknown escape \\q"},
        {"BadUnicode = \"\\u12\";", "four hexadecimal digits"},
        {"Surrogate = \"\\ud800\";", "surrogate"},
        {"Latin1 = \"caf\xe9\";", "not valid UTF-8"},
        {"Overlong = \"\xc0\xaf\";", "not valid UTF-8"},
        {"Control = \"a\x01" "b\";", "control character"},
    };
    // The first line carries a UTF-8 byte order mark and a CRLF ending. Neither may become part of
    // the key or cause a report, or the lookup of "First" and the line count below would fail.
    std::string file = "\xEF\xBB\xBF" "First = \"one\";\r\n";
    for (const Row& r : bad)
        file += std::string(r.line) + "\n";
    // A good line after all the bad ones shows that reading goes on to the end.
    file += "Last = \"two\";\n";
    Write("Broken.zelmsg", file);

    ZELTraceTestSink sink;
    ZELMsgCatalog catalog;
    // Bad lines do not make the load fail: the result is still S_OK, with the two good keys.
    EXPECT_EQ(catalog.LoadMsgCatalog("Broken"), S_OK);
    std::vector<ZELString> keys;
    EXPECT_EQ(catalog.GetCatalogKeys(keys), 2);
    EXPECT_EQ(catalog.GetCatalogMsg("First").GetText(), "one");
    EXPECT_EQ(catalog.GetCatalogMsg("Last").GetText(), "two");

    const auto lines = sink.GetTexts("ZELHost");
    ASSERT_EQ(lines.size(), std::size(bad));
    const std::string path = Dir() + "/Broken.zelmsg";
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        const std::string where = path + ":" + std::to_string(i + 2) + ": ";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(lines[i].rfind(where, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(bad[i].reason), std::string::npos) << lines[i];
    }
}

// However many lines are broken, a file costs at most 21 trace lines: the first 20
// problems, then one summary that counts the rest; the good lines are all kept.
TEST_F(CatalogFixture, ManyBrokenLinesGiveAFewLinesAndOneSummary)
{
    struct Row { const char* name; int broken; int twice; std::size_t lines; const char* summary; };
    const Row rows[] = {
        {"a few", 5, 0, 5, nullptr},
        {"exactly the limit", 20, 0, 20, nullptr},
        {"one more", 21, 0, 21, ": 1 more lines skipped or defined again from line 22 on, not listed (21 in all)"},
        {"a flood", 300000, 0, 21, ": 299980 more lines skipped or defined again from line 22 on, not listed (300000 in all)"},
        {"keys defined again", 0, 30, 21, ": 10 more lines skipped or defined again from line 22 on, not listed (30 in all)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string file = "First = \"one\";\n";
        // Each "broken" line takes 7 bytes with its line end, so 8 per line saves the string from
        // growing again and again in the flood case.
        file.reserve(file.size() + static_cast<std::size_t>(r.broken) * 8);
        for (int i = 0; i < r.broken; ++i)
            file += "broken\n";
        for (int i = 0; i < r.twice; ++i)
            file += "First = \"again\";\n";
        file += "Last = \"two\";\n";
        Write("Flood.zelmsg", file);
        // All rows reuse the name Flood, so without this the second row would be answered from the
        // first row's catalog.
        ZELMsgCatalog::ClearCache();
        ZELTraceTestSink sink;
        // This lookup triggers the load inside the sink's lifetime. "Last" stands behind every bad
        // line, so finding it shows that the limit stops the reports and not the reading.
        EXPECT_EQ(Build("Flood", "Last"), "two");
        const auto lines = sink.GetTexts("ZELHost");
        EXPECT_EQ(lines.size(), r.lines);
        if (r.summary) {
            EXPECT_NE(lines.back().find(r.summary), std::string::npos) << lines.back();
        }
    }
}

TEST_F(CatalogFixture, KeysComeInKeyOrderAndMessagesBuildWithoutParameters)
{
    Write("Extensions.zelmsg", "// extensions\nz = \"tif\";\nb = \"png\";\nempty = \"\";\na = \"jpg\";\nb = \"bmp\";\n");
    ZELTraceTestSink sink;
    ZELMsgCatalog catalog;
    ASSERT_EQ(catalog.LoadMsgCatalog("Extensions"), S_OK);
    std::vector<ZELString> keys;
    ASSERT_EQ(catalog.GetCatalogKeys(keys), 4);
    std::string joined;
    for (const auto& key : keys)
        joined += key.str() + "=" + catalog.GetCatalogMsg(key).BuildMessage().ConvertToUtf8() + " ";
    EXPECT_EQ(joined, "a=jpg b=bmp empty= z=tif ");
    EXPECT_TRUE(sink.Contains(":6: key \"b\" defined again"));
    EXPECT_FALSE(catalog.GetCatalogMsg("nope").Exists());

    // The vector still holds four keys from above, so this also checks that a catalog that failed
    // to load empties it.
    ZELMsgCatalog missing;
    EXPECT_EQ(missing.LoadMsgCatalog("Nowhere"), E_FAIL);
    EXPECT_EQ(missing.GetCatalogKeys(keys), 0);
    EXPECT_TRUE(keys.empty());
}

TEST_F(CatalogFixture, CatalogsAreReadOnceUntilTheCacheIsCleared)
{
    Write("Cached.zelmsg", "K = \"old\";\n");
    EXPECT_EQ(Build("Cached", "K"), "old");
    Write("Cached.zelmsg", "K = \"new\";\n");
    // The file has changed on disk, but the cached text must still be given.
    EXPECT_EQ(Build("Cached", "K"), "old");
    ZELMsgCatalog::ClearCache();
    EXPECT_EQ(Build("Cached", "K"), "new");

    // A catalog found missing is remembered as missing, too.
    EXPECT_EQ(Build("Later", "K", "d"), "d");
    Write("Later.zelmsg", "K = \"found\";\n");
    EXPECT_EQ(Build("Later", "K", "d"), "d");
    ZELMsgCatalog::ClearCache();
    EXPECT_EQ(Build("Later", "K", "d"), "found");
}

TEST_F(CatalogFixture, SearchPathOrderAndTheShippedResources)
{
    QTemporaryDir second;
    Write("Layered.zelmsg", "K = \"first\";\n");
    Write("Layered.zelmsg", "K = \"second\";\nOnlySecond = \"x\";\n", second.path().toStdString());
    // The empty entry between the two colons must not end or disturb the search. Both directories
    // hold K with different texts, so the answer shows which one was searched first.
    UsePath(Dir() + "::" + second.path().toStdString());
    EXPECT_EQ(Build("Layered", "K"), "first");
    // The first file found is the catalog: its keys are not merged with later ones.
    EXPECT_EQ(Build("Layered", "OnlySecond", "none"), "none");

    // The shipped wheel catalog is found after the listed directories, and also without any.
    EXPECT_EQ(Build("ZELRbaWheel", "resetBtn.Title"), "Reset");
    // With no listed directories the shipped catalog must still be found, while "Layered" becomes
    // unknown. The cache has to go first, or both would be answered from the earlier lookups.
    unsetenv("ZELResourcePath");
    ZELMsgCatalog::ClearCache();
    EXPECT_EQ(Build("ZELRbaWheel", "resetBtn.Title"), "Reset");
    EXPECT_EQ(Build("Layered", "K", "gone"), "gone");
    // A directory that does not exist is passed over and does not end the search.
    UsePath("/nonexistent/zel");
    ZELMsgCatalog::ClearCache();
    EXPECT_EQ(Build("ZELRbaWheel", "resetBtn.Title"), "Reset");
}

TEST_F(CatalogFixture, ControlTextsOfNamedChildren)
{
    Write("Parent.zelmsg", "resetBtn.Title = \"Reset\";\nresetBtn.Help = \"\";\n");
    ZELUnicodeString text = "unchanged";
    // The key is made of control name, dot and kind, here "resetBtn.Title".
    EXPECT_TRUE(ZELMsgCatalog::FindControlText("Parent", "resetBtn", "Title", text));
    EXPECT_EQ(text, "Reset");
    text = "unchanged";
    // Unlike BuildMessage, an empty catalog text counts as not found here. The three failing calls
    // must leave the marker in text as it was.
    EXPECT_FALSE(ZELMsgCatalog::FindControlText("Parent", "resetBtn", "Help", text)); // empty text
    EXPECT_FALSE(ZELMsgCatalog::FindControlText("Parent", "resetBtn", "LongHelp", text));
    EXPECT_FALSE(ZELMsgCatalog::FindControlText("Missing", "resetBtn", "Title", text));
    EXPECT_EQ(text, "unchanged");
}

TEST_F(CatalogFixture, SeveralControlTextsAtOnceFillOnlyTheEmptyOnes)
{
    // A control whose name holds a dot, and another control that shares its first part.
    Write("Parent.zelmsg", "wheel.reset.Title = \"Reset\";\nwheel.reset.Help = \"\";\n"
                           "wheel.reset.LongHelp = \"Back to zero\";\nwheel.Title = \"Wheel\";\n");
    // Parallel to texts below: the text of kinds[i] goes to texts[i], so both arrays need the same
    // order and as many entries as the count passed.
    const char* const kinds[] = {"Title", "Help", "ShortHelp", "LongHelp"};
    ZELUnicodeString title, help, shortHelp, longHelp = "kept";
    ZELUnicodeString* const texts[] = {&title, &help, &shortHelp, &longHelp};
    // Only Title is filled. Help is empty in the catalog, ShortHelp has no key, and LongHelp has a
    // text but its target is already taken by "kept".
    EXPECT_EQ(ZELMsgCatalog::FillControlTexts("Parent", "wheel.reset", kinds, texts, 4), 1);
    EXPECT_EQ(title, "Reset");
    EXPECT_TRUE(help.IsEmpty()); // an empty text is no text
    EXPECT_EQ(longHelp, "kept");
    // Nothing of a control the catalog does not name, nor of a missing catalog.
    title = ZELUnicodeString();
    // "reset" is only a part of the name "wheel.reset", and a control must match by its full name.
    EXPECT_EQ(ZELMsgCatalog::FillControlTexts("Parent", "reset", kinds, texts, 4), 0);
    EXPECT_EQ(ZELMsgCatalog::FillControlTexts("Missing", "wheel.reset", kinds, texts, 4), 0);
    EXPECT_TRUE(title.IsEmpty());
    // Only "wheel.Title" fits. The "wheel.reset" keys also begin with "wheel.", but "reset.Title"
    // is not one of the kinds. Title can be filled again because it was emptied above.
    EXPECT_EQ(ZELMsgCatalog::FillControlTexts("Parent", "wheel", kinds, texts, 4), 1);
    EXPECT_EQ(title, "Wheel");
}

TEST_F(CatalogFixture, ResourceNamesCannotLeaveTheResourceDirectories)
{
    Write("I_RmaReset.png", "png");
    EXPECT_EQ(ZELResourceLocator::FindResource("I_RmaReset.png"), ZELString(Dir() + "/I_RmaReset.png"));
    EXPECT_TRUE(ZELResourceLocator::FindResource("NoSuchPicture.png").IsEmpty());

    ZELTraceTestSink sink;
    // Covers parent steps at the start and in the middle, an absolute path, a backslash and an
    // empty name. Each refused name is traced, which sets it apart from a file that is simply
    // absent.
    for (const char* name : {"../I_RmaReset.png", "/etc/passwd", "a/../../b", "..", "a\\b", ""})
        EXPECT_TRUE(ZELResourceLocator::FindResource(name).IsEmpty()) << name;
    EXPECT_EQ(sink.GetTexts("ZELHost").size(), 6u);
    // A directory of that name is not a resource file.
    QDir(_dir.path()).mkdir("Folder.png");
    EXPECT_TRUE(ZELResourceLocator::FindResource("Folder.png").IsEmpty());
}
