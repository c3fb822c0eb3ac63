#pragma once
// The three system colours that the drawn controls paint their faces and bevels with,
// read once, on first use, so that every control of the session looks the same even if
// the configuration changes while it runs.
#include <cstdint>

class ZELViewer;

struct ZELRbaRgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

class ZELRbaControlColors
{
public:
    static const ZELRbaControlColors& Get();

    // Colour-map entries 0, 1 and 2 (highlight, shadow, face) and the face as the opaque
    // background.
    void Install(ZELViewer& viewer) const;

    ZELRbaRgb face, shadow, highlight;

private:
    ZELRbaControlColors();
};
