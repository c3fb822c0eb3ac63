// The most specific configuration level that holds a key gives its value, as text.
#include "ZELRbaConfiguration.h"
#include "ZELTraceTestSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

// Three empty levels of our own: the resource path (defaults), a site folder and a user
// configuration home, so neither the shipped file nor the developer's own settings count.
class ConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"ZELResourcePath", "ZELSiteConfig", "XDG_CONFIG_HOME", "HOME"})
            if (const char* old = std::getenv(name))
                _saved[name] = old;
        QDir(_root.path()).mkpath("defaults");
        QDir(_root.path()).mkpath("site");
        QDir(_root.path()).mkpath("home/zelrba");
        setenv("ZELResourcePath", Path("defaults").c_str(), 1);
        setenv("ZELSiteConfig", Path("site").c_str(), 1);
        setenv("XDG_CONFIG_HOME", Path("home").c_str(), 1);
        Write("defaults", "");
        ZELRbaConfiguration::ClearCache();
    }
    void TearDown() override
    {
        for (const char* name : {"ZELResourcePath", "ZELSiteConfig", "XDG_CONFIG_HOME", "HOME"}) {
            const auto it = _saved.find(name);
            if (it != _saved.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
        ZELRbaConfiguration::ClearCache();
    }

    std::string Path(const std::string& sub) const { return _root.path().toStdString() + "/" + sub; }
    // level: "defaults", "site" or "user".
    std::string File(const std::string& level) const
    {
        return Path(level == "user" ? "home/zelrba" : level) + "/ZELRbaConfiguration.toml";
    }
    void Write(const std::string& level, const std::string& text) const
    {
        std::ofstream(File(level), std::ios::binary | std::ios::trunc) << text;
    }

    static std::pair<int, std::string> Get(const char* catalog, const char* key)
    {
        ZELString value("untouched");
        const int status = ZELRbaConfiguration::GetHierarchicalValue(catalog, key, value);
        return {status, value.str()};
    }

    QTemporaryDir _root;
    std::map<std::string, std::string> _saved;
};

} // namespace

TEST_F(ConfigFixture, MostSpecificLevelWins)
{
    Write("defaults", "[Cat]\nA = 1\nB = 1\nC = 1\n");
    Write("site", "[Cat]\nB = 2\nC = 2\n");
    Write("user", "[Cat]\nC = 3\n[Other]\nA = 9\n");
    EXPECT_EQ(Get("Cat", "A"), std::make_pair(int(ZELRbaConfiguration::Defaults), std::string("1")));
    EXPECT_EQ(Get("Cat", "B"), std::make_pair(int(ZELRbaConfiguration::Site), std::string("2")));
    EXPECT_EQ(Get("Cat", "C"), std::make_pair(int(ZELRbaConfiguration::User), std::string("3")));

    // Missing keys and catalogs are negative and leave the text alone.
    EXPECT_EQ(Get("Cat", "D"), std::make_pair(-1, std::string("untouched")));
    EXPECT_EQ(Get("NoCatalog", "A"), std::make_pair(-1, std::string("untouched")));
    EXPECT_EQ(Get("", "A"), std::make_pair(-2, std::string("untouched")));
    EXPECT_EQ(Get("Cat", ""), std::make_pair(-2, std::string("untouched")));

    // Without a site folder the user and the defaults still answer.
    unsetenv("ZELSiteConfig");
    EXPECT_EQ(Get("Cat", "B").second, "1");
}

TEST_F(ConfigFixture, ValuesComeBackAsTheyAreWritten)
{
    Write("defaults",
          "[ZELRbaUIScalarRatio]\n"
          "Float = 0.01\n"
          "Precise = 0.1234567890123456789\n"
          "Big = 1e300\n"
          "Int = 2\n"
          "Negative = -7\n"
          "Infinite = inf\n"
          "NumberThenText = \"1.5 mm\"\n"
          "NotANumber = \"abc\"\n"
          "Bool = true\n"
          "Unicode = \"r\u00e9sum\u00e9\"\n"
          "[ZELRbaUIScalarRatio.Header]\n"
          "Label = \"Ratio\"\n");
    struct Row { const char* key; const char* text; };
    const Row rows[] = {
        {"Float", "0.01"}, {"Big", "1e+300"}, {"Int", "2"}, {"Negative", "-7"}, {"Infinite", "inf"},
        {"NumberThenText", "1.5 mm"}, {"NotANumber", "abc"}, {"Bool", "true"}, {"Unicode", "r\u00e9sum\u00e9"},
        {"Header.Label", "Ratio"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Get("ZELRbaUIScalarRatio", r.key).second, r.text) << r.key;

    // Readers parse the text with sscanf: a float must read back to the very same double,
    // text after a number is theirs to ignore, and text before it leaves nothing to read.
    double v = 0;
    EXPECT_EQ(std::sscanf(Get("ZELRbaUIScalarRatio", "Precise").second.c_str(), "%lf", &v), 1);
    EXPECT_EQ(v, 0.1234567890123456789);
    EXPECT_EQ(std::sscanf(Get("ZELRbaUIScalarRatio", "NumberThenText").second.c_str(), "%lf", &v), 1);
    EXPECT_EQ(v, 1.5);
    EXPECT_EQ(std::sscanf(Get("ZELRbaUIScalarRatio", "NotANumber").second.c_str(), "%lf", &v), 0);
}

namespace {

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// "k0 = 1, k1 = 1, ...": the keys of an inline table.
std::string Keys(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ", k" : "k") + std::to_string(i) + " = 1";
    return text;
}

} // namespace

TEST_F(ConfigFixture, MalformedFilesArePassedOverWithOneTraceLine)
{
    Write("defaults", "[Cat]\nKey = \"default\"\n");
    struct Row { const char* name; std::string text; const char* where; };
    const Row rows[] = {
        {"syntax error", "[Cat]\nKey = \n", ":2: "},
        {"unterminated string", "# fine\n[Cat]\nKey = \"open\n", ":3: "},
        {"duplicate key", "[Cat]\nKey = 1\nKey = 2\n", ":2: "},
        {"binary junk", std::string("\x00\xff\xfe[Cat", 7), ":1: "},
        {"nesting bomb", "[Cat]\nKey = " + std::string(60000, '[') + "\n", ": "},
        // Within the size limit, but of a cost to the parser that grows with the square.
        {"array of 300 entries", "[Cat]\nKey = 1\nList = [" + Repeated("1,", 300) + "]\n", ": "},
        {"inline table of 300 keys", "[Cat]\nKey = 1\nT = {" + Keys(300) + "}\n", ": "},
    };
    for (const Row& r : rows) {
        Write("user", r.text);
        ZELRbaConfiguration::ClearCache();
        ZELTraceTestSink sink;
        EXPECT_EQ(Get("Cat", "Key"), std::make_pair(int(ZELRbaConfiguration::Defaults), std::string("default")))
            << r.name;
        EXPECT_EQ(Get("Cat", "Key").second, "default") << r.name;
        const auto lines = sink.GetTexts("ZELHost");
        ASSERT_EQ(lines.size(), 1u) << r.name; // reported once, not at every read
        EXPECT_EQ(lines[0].rfind(File("user") + r.where, 0), 0u) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    }

    // Once mended, the file counts again without clearing anything.
    Write("user", "[Cat]\nKey = \"mended user value\"\n");
    EXPECT_EQ(Get("Cat", "Key").second, "mended user value");
    // As many entries as the limit are read.
    Write("user", "[Cat]\nKey = \"user\"\nList = [" + Repeated("1,", 255) + "1]\nT = {" + Keys(256) + "}\n");
    EXPECT_EQ(Get("Cat", "Key").second, "user");
    EXPECT_EQ(Get("Cat", "T.k255").second, "1");
}

// Brackets inside strings are text and do not count towards the nesting limit; brackets
// after a string do, whatever the quotes inside it. A file that hides a nesting bomb
// behind a string is passed over with one line, as the bomb alone is, and never reaches
// the parser (whose recursion would end the process). Files over the size cap likewise.
TEST_F(ConfigFixture, NestingIsCountedPastEveryKindOfString)
{
    Write("defaults", "[Cat]\nKey = \"default\"\n");
    const std::string bomb = "\nx = " + std::string(20000, '[') + std::string(20000, ']') + "\n";
    const std::string deepText(200, '[');
    struct Row { const char* name; std::string text; const char* expected; const char* line; };
    const Row rows[] = {
        {"odd quote in a multi-line literal", "[Cat]\na = '''it's'''" + bomb, "default", "nested deeper"},
        {"two quotes before the closing literal", "[Cat]\na = '''x'''''" + bomb, "default", "nested deeper"},
        {"escaped quote in a multi-line basic", "[Cat]\na = \"\"\"a\\\"b\"\"\"" + bomb, "default", "nested deeper"},
        {"two quotes before the closing basic", "[Cat]\na = \"\"\"x\"\"\"\"\"" + bomb, "default", "nested deeper"},
        {"line-ending backslash in a multi-line basic", "[Cat]\na = \"\"\"x \\\n  y\"\"\"" + bomb, "default",
         "nested deeper"},
        {"unterminated one-line literal", "[Cat]\na = 'open" + bomb, "default", "nested deeper"},
        {"unterminated one-line basic ending in a backslash", "[Cat]\na = \"open\\" + bomb, "default",
         "nested deeper"},
        {"apostrophe in a comment", "[Cat]\n# it's" + bomb, "default", "nested deeper"},
        {"larger than the cap", "[Cat]\nKey = \"user\"\n" + std::string(70000, '#') + "\n", "default",
         "(at most 65536)"},
        {"deep brackets inside a multi-line literal",
         "[Cat]\nKey = '''" + deepText + "it's'''\n", nullptr, nullptr},
        {"deep brackets inside a multi-line basic", "[Cat]\nKey = \"\"\"" + deepText + "\\\"\"\"\"\n", nullptr,
         nullptr},
        {"deep brackets inside one-line strings", "[Cat]\nKey = '" + deepText + "'\nb = \"" + deepText + "\\\"\"\n",
         nullptr, nullptr},
    };
    for (const Row& r : rows) {
        Write("user", r.text);
        ZELRbaConfiguration::ClearCache();
        ZELTraceTestSink sink;
        const auto [level, value] = Get("Cat", "Key");
        const auto lines = sink.GetTexts("ZELHost");
        if (!r.expected) {
            // A valid file: the string is the value, brackets and all.
            EXPECT_EQ(level, int(ZELRbaConfiguration::User)) << r.name;
            EXPECT_EQ(value.find(deepText), 0u) << r.name << ": " << value;
            EXPECT_TRUE(lines.empty()) << r.name << ": " << (lines.empty() ? "" : lines[0]);
            continue;
        }
        EXPECT_EQ(value, r.expected) << r.name;
        ASSERT_EQ(lines.size(), 1u) << r.name;
        EXPECT_NE(lines[0].find(r.line), std::string::npos) << r.name << ": " << lines[0];
    }
}

TEST_F(ConfigFixture, ArraysAndTablesAreNotValues)
{
    Write("defaults", "[Cat]\nColor = \"1 2 3\"\nNotTable = 4\n");
    Write("user", "Cat2 = 5\n[Cat]\nColor = [1, 2, 3]\n");
    ZELTraceTestSink sink;
    EXPECT_EQ(Get("Cat", "Color"), std::make_pair(int(ZELRbaConfiguration::Defaults), std::string("1 2 3")));
    EXPECT_TRUE(sink.Contains("Color is an array or a table", "ZELHost"));
    EXPECT_EQ(Get("Cat2", "X").first, -1);
    EXPECT_TRUE(sink.Contains("Cat2 is not a table", "ZELHost"));
    EXPECT_EQ(Get("Cat", "NotTable.Deeper").first, -1);
}

TEST_F(ConfigFixture, ShippedDefaultsHoldTheRatioBounds)
{
    unsetenv("ZELResourcePath");
    const std::pair<const char*, const char*> rows[] = {
        {"RatioHardMinimum", "0.01"}, {"RatioHardMaximum", "100"}, {"RatioSoftMinimum", "0.5"},
        {"RatioSoftMaximum", "2"},    {"RatioDecimalPrecision", "2"},
    };
    for (const auto& [key, text] : rows)
        EXPECT_EQ(Get("ZELRbaUIScalarRatio", key), std::make_pair(int(ZELRbaConfiguration::Defaults), std::string(text)))
            << key;
}

TEST_F(ConfigFixture, UserFolderFollowsTheXdgRules)
{
    unsetenv("ZELSiteConfig");
    setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    auto files = ZELRbaConfiguration::GetLevelFiles();
    ASSERT_GE(files.size(), 1u);
    EXPECT_EQ(files[0].level, ZELRbaConfiguration::User);
    EXPECT_EQ(files[0].path, "/somewhere/zelrba/ZELRbaConfiguration.toml");
    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_CONFIG_HOME", ignored, 1);
        setenv("HOME", "/home/someone", 1);
        files = ZELRbaConfiguration::GetLevelFiles();
        EXPECT_EQ(files[0].path, "/home/someone/.config/zelrba/ZELRbaConfiguration.toml") << ignored;
    }
}

// CTest gives every suite the shipped resources, an empty site level and a configuration
// home inside the build tree, so no test reads the developer's own settings.
TEST(TestEnvironment, EverySuiteRunsWithTheShippedDefaultsAndAConfigurationHomeOfItsOwn)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* resources = std::getenv("ZELResourcePath");
    const char* site = std::getenv("ZELSiteConfig");
    const char* home = std::getenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(platform && resources && site && home) << "run the suite through ctest";
    EXPECT_STREQ(platform, "offscreen");
    EXPECT_TRUE(QFile::exists(QString::fromUtf8(resources) + "/ZELRbaConfiguration.toml")) << resources;
    EXPECT_STREQ(site, "");
    EXPECT_TRUE(QString::fromUtf8(home).endsWith("/test-home/config")) << home;
}
