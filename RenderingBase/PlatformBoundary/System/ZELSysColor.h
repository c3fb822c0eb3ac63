#pragma once
// System colours, Windows style: GetSysColor(index) gives 0x00BBGGRR.
//
// The drawn controls read three of them: the button face, shadow and highlight. They
// default to the classic desktop colours, face (212, 208, 200), shadow (128, 128, 128)
// and highlight (255, 255, 255), so that every machine draws the same pixels, and can be
// changed in the hierarchical configuration (see ZELRbaConfiguration), table
// [SystemColors]:
//
//     [SystemColors]
//     ButtonFace = "236 233 216"      # red green blue, 0 to 255, spaces or commas
//     ButtonShadow = "#A0A0A0"        # or #RRGGBB
//
// A configured text that is not a colour is reported on the host trace channel and the
// default is used.
//
// Where the colours come from is chosen by [SystemColors] Source:
//     "configuration"  the keys above (classic by default);
//     "palette"        the running style's Qt palette: Button, Dark and Light (active
//                      group), so drawn controls match Qt's own ones beside them;
//     "auto"           (the default) the palette in a GUI application on a platform with
//                      a screen, the keys above in headless runs ("offscreen", "minimal"),
//                      so tests and headless pictures keep the classic pixels.
// Without a Qt GUI application there is no palette and the keys are used. The configuration is consulted at every call; callers that want the
// colours of the moment they were loaded read them once and keep them.
#include "ZELSystem_export.h"
#include <cstdint>

constexpr int ZELSysColorButtonFace = 15;
constexpr int ZELSysColorButtonShadow = 16;
constexpr int ZELSysColorButtonHighlight = 20;

// The colour of `index` as 0x00BBGGRR; 0 (black) for an index without a colour, which is
// reported on the host trace channel, as a bad call.
ZELSYSTEM_EXPORT unsigned long GetSysColor(int index);

// 0x00BBGGRR from components and back.
constexpr unsigned long ZELMakeSysColor(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xffu) | ((green & 0xffu) << 8) | ((blue & 0xffu) << 16);
}
constexpr unsigned ZELSysColorRed(unsigned long color) { return color & 0xffu; }
constexpr unsigned ZELSysColorGreen(unsigned long color) { return (color >> 8) & 0xffu; }
constexpr unsigned ZELSysColorBlue(unsigned long color) { return (color >> 16) & 0xffu; }

// Reads "r g b" (components 0 to 255, separated by spaces and/or one comma) or "#RRGGBB"
// into 0x00BBGGRR. Returns false, leaving `color` alone, for anything else.
ZELSYSTEM_EXPORT bool ZELParseSysColor(const char* text, unsigned long& color);
