/*
 * Turns a system colour index into a 0x00BBGGRR value taken from the Qt palette, the configuration
 * or a built-in table. GetSysColor finds the row for the index, asks FromPalette which source
 * applies, then reads either the row's palette role or its configuration key, whose text goes
 * through ZELParseSysColor. The built-in colour is used when the key cannot be read or its text is
 * refused. No result is cached here, so a changed setting shows at the next call.
 */
#include "ZELSysColor.h"

#include "QRNSysTrace.h"
#include "ZELRbaConfiguration.h"

#include <QGuiApplication>
#include <QPalette>

#include <cctype>
#include <cstdlib>

namespace {

// One colour with its three sources: key names the configuration entry, classic is the default
// already packed as 0x00BBGGRR, and role selects the palette entry.
struct SysColor
{
    int index;
    const char* key;
    unsigned long classic;
    QPalette::ColorRole role;
};

constexpr SysColor Colors[] = {
    {ZELSysColorButtonFace, "ButtonFace", ZELMakeSysColor(212, 208, 200), QPalette::Button},
    {ZELSysColorButtonShadow, "ButtonShadow", ZELMakeSysColor(128, 128, 128), QPalette::Dark},
    {ZELSysColorButtonHighlight, "ButtonHighlight", ZELMakeSysColor(255, 255, 255), QPalette::Light},
};

// A GUI application on a platform with a screen: a person looks at the controls.
bool IsInteractive()
{
    // The cast gives null both without an application and with a plain QCoreApplication, neither
    // of which has a platform to ask about.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// [SystemColors] Source: "auto" (the default), "palette" or "configuration".
bool FromPalette()
{
    ZELString source;
    if (ZELRbaConfiguration::GetHierarchicalValue("SystemColors", "Source", source) < 0)
        source = "auto";
    const std::string text = source.c_str();
    // An explicit "palette" also holds on offscreen platforms, but still needs a GUI application;
    // without one the keys are used.
    if (text == "palette")
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (text == "configuration")
        return false;
    if (text != "auto")
        ZELHostTrace().Warning("SystemColors Source = \"%s\" is not auto, palette or configuration; auto is used",
                               source);
    return IsInteractive();
}

// The -1 for other characters, the terminating zero included, is what ends the digit loop in
// ZELParseSysColor.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ZELParseSysColor(const char* text, unsigned long& color)
{
    if (!text)
        return false;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '#') {
        unsigned long rgb = 0;
        int digits = 0;
        for (++p; HexDigit(*p) >= 0; ++p, ++digits)
            rgb = rgb * 16 + static_cast<unsigned long>(HexDigit(*p));
        while (*p == ' ' || *p == '\t')
            ++p;
        // The count refuses short forms such as "#fff" as well as longer runs. "#102030" passes
        // and is packed with red lowest, as 0x302010.
        if (digits != 6 || *p)
            return false;
        color = ZELMakeSysColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
        return true;
    }
    unsigned component[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            bool separated = false;
            while (*p == ' ' || *p == '\t') { ++p; separated = true; }
            // At most one comma is taken between components, so "1,,2" fails at the digit test
            // below.
            if (*p == ',') {
                ++p;
                separated = true;
                while (*p == ' ' || *p == '\t')
                    ++p;
            }
            if (!separated)
                return false;
        }
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        unsigned value = 0;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + static_cast<unsigned>(*p++ - '0');
            // Stopping at the fourth digit keeps value from overflowing on a long number; it also
            // refuses "0255".
            if (++digits > 3)
                return false;
        }
        if (value > 255)
            return false;
        component[i] = value;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        return false;
    color = ZELMakeSysColor(component[0], component[1], component[2]);
    return true;
}

unsigned long GetSysColor(int index)
{
    for (const SysColor& c : Colors) {
        if (c.index != index)
            continue;
        if (FromPalette()) {
            const QColor color = QGuiApplication::palette().color(QPalette::Active, c.role);
            return ZELMakeSysColor(color.red(), color.green(), color.blue());
        }
        ZELString text;
        if (ZELRbaConfiguration::GetHierarchicalValue("SystemColors", c.key, text) < 0)
            return c.classic;
        unsigned long color = c.classic;
        // The parser writes color only on success, so after a refusal it still holds the classic
        // value.
        if (!ZELParseSysColor(text.c_str(), color))
            ZELHostTrace().Warning("SystemColors %s = \"%s\" is not a colour (\"r g b\" or \"#RRGGBB\"); the default is used",
                                   c.key, text);
        return color;
    }
    ZELHostTrace().Error("GetSysColor(%d): no such system colour; black is returned", index);
    return 0;
}
