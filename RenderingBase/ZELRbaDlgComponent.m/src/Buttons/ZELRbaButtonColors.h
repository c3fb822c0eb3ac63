#pragma once
// The system colours of the graphic buttons (face, shadow, highlight), read once when
// the library is loaded, as red, green, blue components 0 … 255.
class ZELRbaButtonColors
{
public:
    int face[3];
    int shadow[3];
    int highlight[3];

    static const ZELRbaButtonColors& Get();
};
