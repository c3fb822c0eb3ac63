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

    // Read at the first call, and again after the application's palette changed.
    static const ZELRbaControlColors& Get();

    // Colour-map entries 0 = highlight, 1 = shadow, 2 = face, and the face as the
    // viewer's background: the common ground of every drawn control. The viewer follows
    // later palette changes: the entries take the new colours, and so does the background
    // while it is still the face colour (an owner's own background stays).
    void ApplyTo(ZEL2DViewer* viewer) const;
};
