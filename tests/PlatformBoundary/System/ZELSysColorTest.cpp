// System colours: the classic defaults, configured colours, and what is not a colour.
#include "ZELRbaConfiguration.h"
#include "ZELSysColor.h"
#include "ZELTraceTestSink.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

// Configuration levels of our own; the defaults level is an empty file, so the colours
// come from the code unless the test's user file sets them.
class SysColorFixture : public ::testing::Test
{
protected:
    // The environment variables SetUp redirects and TearDown puts back. A test that changes
    // another variable needs it listed here, or its value leaks into the tests that run later.
    static constexpr const char* Variables[] = {"ZELResourcePath", "ZELSiteConfig", "XDG_CONFIG_HOME"};
    void SetUp() override
    {
        // Runs before any setenv below. Only variables that exist get an entry, so TearDown can
        // tell an unset variable from one set to an empty text.
        for (const char* name : Variables)
            if (const char* old = std::getenv(name))
                _saved[name] = old;
        // An ofstream creates files but no directories, so without this path WriteUser would fail
        // silently.
        QDir(_root.path()).mkpath("home/zelrba");
        const std::string root = _root.path().toStdString();
        std::ofstream(root + "/ZELRbaConfiguration.toml") << "";
        setenv("ZELResourcePath", root.c_str(), 1);
        unsetenv("ZELSiteConfig");
        setenv("XDG_CONFIG_HOME", (root + "/home").c_str(), 1);
        // Drops what an earlier test has read, so the next lookup uses the paths set above.
        ZELRbaConfiguration::ClearCache();
    }
    void TearDown() override
    {
        for (const char* name : Variables) {
            if (_saved.count(name))
                setenv(name, _saved[name].c_str(), 1);
            else
                unsetenv(name);
        }
        // Cleared after the variables are back, so that no value from the temporary directory
        // outlives it.
        ZELRbaConfiguration::ClearCache();
    }
    // Replaces the whole user file, so settings from an earlier call are gone and an empty text
    // means no user settings. The stream is a temporary that closes at the end of its statement,
    // which puts the text on disk before the cache is cleared.
    void WriteUser(const std::string& text) const
    {
        std::ofstream(_root.path().toStdString() + "/home/zelrba/ZELRbaConfiguration.toml", std::ios::trunc) << text;
        ZELRbaConfiguration::ClearCache();
    }

    QTemporaryDir _root;
    std::map<std::string, std::string> _saved;
};

} // namespace

TEST_F(SysColorFixture, ClassicDefaultsAsBgrWords)
{
    // Red sits in the lowest byte: 200 is 0xC8, 208 is 0xD0 and 212 is 0xD4, which gives
    // 0x00C8D0D4.
    EXPECT_EQ(GetSysColor(ZELSysColorButtonFace), 0x00C8D0D4ul); // (212, 208, 200)
    EXPECT_EQ(GetSysColor(ZELSysColorButtonShadow), 0x00808080ul);
    EXPECT_EQ(GetSysColor(ZELSysColorButtonHighlight), 0x00FFFFFFul);
    EXPECT_EQ(ZELSysColorRed(GetSysColor(15)), 212u);
    EXPECT_EQ(ZELSysColorGreen(GetSysColor(15)), 208u);
    EXPECT_EQ(ZELSysColorBlue(GetSysColor(15)), 200u);
}

TEST_F(SysColorFixture, ConfigurationOverridesEachColour)
{
    // One colour in each notation, decimal triple and hex, to show that both reach GetSysColor.
    WriteUser("[SystemColors]\nButtonFace = \"236 233 216\"\nButtonShadow = \"#A0B0C0\"\n");
    EXPECT_EQ(GetSysColor(15), ZELMakeSysColor(236, 233, 216));
    EXPECT_EQ(GetSysColor(16), ZELMakeSysColor(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(GetSysColor(20), 0x00FFFFFFul); // not configured: still the default
}

TEST_F(SysColorFixture, BadColoursAndIndexesAreReported)
{
    // 300 does not fit a component, and the bare 5 is a TOML integer instead of a text. Both must
    // leave the default in place.
    WriteUser("[SystemColors]\nButtonFace = \"300 0 0\"\nButtonShadow = 5\n");
    // The sink must exist before the first lookup, because it collects only lines written during
    // its lifetime.
    ZELTraceTestSink sink;
    EXPECT_EQ(GetSysColor(15), 0x00C8D0D4ul);
    EXPECT_EQ(GetSysColor(16), 0x00808080ul);
    EXPECT_EQ(GetSysColor(-1), 0ul);
    EXPECT_EQ(GetSysColor(21), 0ul);
    const auto lines = sink.GetTexts("ZELHost");
    // One line for each of the four lookups, in call order, so lines[2] belongs to index -1. The
    // assertion ends the test before a shorter list could be indexed out of range.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("ButtonFace = \"300 0 0\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("GetSysColor(-1)"), std::string::npos) << lines[2];
}

TEST_F(SysColorFixture, TheSourceSettingChoosesThePaletteOrTheConfiguration)
{
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::Dark, QColor(1, 2, 3));
    // Mid differs from Dark so that a shadow taken from the wrong palette role would show up as
    // (4, 5, 6).
    palette.setColor(QPalette::Mid, QColor(4, 5, 6));
    palette.setColor(QPalette::Light, QColor(200, 201, 202));
    QApplication::setPalette(palette);
    struct Case
    {
        const char* source;
        unsigned long face, shadow, highlight;
    };
    // A null source stands for a user file without the Source setting.
    const Case cases[] = {
        // Headless (offscreen) runs keep the classic colours unless told otherwise.
        {nullptr, 0x00C8D0D4ul, 0x00808080ul, 0x00FFFFFFul},
        {"auto", 0x00C8D0D4ul, 0x00808080ul, 0x00FFFFFFul},
        {"configuration", 0x00C8D0D4ul, 0x00808080ul, 0x00FFFFFFul},
        {"palette", ZELMakeSysColor(10, 20, 30), ZELMakeSysColor(1, 2, 3), ZELMakeSysColor(200, 201, 202)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source ? c.source : "(none)");
        WriteUser(c.source ? std::string("[SystemColors]\nSource = \"") + c.source + "\"\n" : std::string());
        EXPECT_EQ(GetSysColor(ZELSysColorButtonFace), c.face);
        EXPECT_EQ(GetSysColor(ZELSysColorButtonShadow), c.shadow);
        EXPECT_EQ(GetSysColor(ZELSysColorButtonHighlight), c.highlight);
    }
    // The changed palette is still active here, so getting the classic face colour proves that an
    // unknown source does not select the palette.
    WriteUser("[SystemColors]\nSource = \"style\"\n");
    ZELTraceTestSink sink;
    EXPECT_EQ(GetSysColor(ZELSysColorButtonFace), 0x00C8D0D4ul);
    const auto lines = sink.GetTexts("ZELHost");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Source = \"style\""), std::string::npos) << lines[0];
    QApplication::setPalette(original);
}

TEST(SysColor, ParsesComponentTriplesAndHex)
{
    struct Row { const char* text; bool ok; unsigned long color; };
    // Commas and blanks both separate components, but an empty component is refused, as in
    // "1,,2,3". "0001 2 3" fails although its value would fit. Hex digits come in red, green, blue
    // order: D4 is 212, D0 is 208, C8 is 200.
    const Row rows[] = {
        {"212 208 200", true, ZELMakeSysColor(212, 208, 200)},
        {"212,208,200", true, ZELMakeSysColor(212, 208, 200)},
        {" 1 , 2 , 3 ", true, ZELMakeSysColor(1, 2, 3)},
        {"#D4D0C8", true, ZELMakeSysColor(212, 208, 200)},
        {"#d4d0c8", true, ZELMakeSysColor(212, 208, 200)},
        {"0 0 0", true, 0},
        {"256 0 0", false, 0},
        {"1 2", false, 0},
        {"1 2 3 4", false, 0},
        {"1,,2,3", false, 0},
        {"-1 2 3", false, 0},
        {"0001 2 3", false, 0},
        {"#D4D0C", false, 0},
        {"#D4D0C8FF", false, 0},
        {"red", false, 0},
        {"", false, 0},
    };
    for (const Row& r : rows) {
        // A marker that no row expects as a colour: a failed parse must leave the output argument
        // untouched.
        unsigned long color = 0xDEADul;
        EXPECT_EQ(ZELParseSysColor(r.text, color), r.ok) << r.text;
        EXPECT_EQ(color, r.ok ? r.color : 0xDEADul) << r.text;
    }
    unsigned long color = 7;
    EXPECT_FALSE(ZELParseSysColor(nullptr, color));
}
