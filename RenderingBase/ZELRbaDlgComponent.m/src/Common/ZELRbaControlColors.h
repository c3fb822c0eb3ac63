#pragma once
// The system colours of the drawn controls (button face, shadow and highlight), read
// once, when the first control asks for them, as red, green, blue components 0 … 255. Sliders,
// buttons and wheels all draw with them.
class ZEL2DViewer;

class ZELRbaControlColors
{
public:
    int face[3];
    int shadow[3];
    int highlight[3];

    static const ZELRbaControlColors& Get();

    // Colour-map entries 0 = highlight, 1 = shadow, 2 = face, and the face as the
    // viewer's background: the common ground of every drawn control.
    void ApplyTo(ZEL2DViewer* viewer) const;
};
