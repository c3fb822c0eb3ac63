#include "ZELRbaButtonColors.h"

#include "ZELSysColor.h"

namespace {

void Split(unsigned long color, int (&rgb)[3])
{
    rgb[0] = static_cast<int>(ZELSysColorRed(color));
    rgb[1] = static_cast<int>(ZELSysColorGreen(color));
    rgb[2] = static_cast<int>(ZELSysColorBlue(color));
}

ZELRbaButtonColors Read()
{
    ZELRbaButtonColors colors{};
    Split(GetSysColor(ZELSysColorButtonFace), colors.face);
    Split(GetSysColor(ZELSysColorButtonShadow), colors.shadow);
    Split(GetSysColor(ZELSysColorButtonHighlight), colors.highlight);
    return colors;
}

// Initialised while the library is loaded: buttons made later all draw with the colours
// of that moment, even if the configuration changes afterwards.
const ZELRbaButtonColors s_colors = Read();

} // namespace

const ZELRbaButtonColors& ZELRbaButtonColors::Get()
{
    return s_colors;
}
