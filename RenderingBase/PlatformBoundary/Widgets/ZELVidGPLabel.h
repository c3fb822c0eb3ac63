#pragma once
// A text label.
//
// Flags of the constructor: 0, or ZELVidLabelWordWrap to break long text over lines.
// Text height: the font's pixel size; 0 keeps the style's font.
// Crop property: what happens when the text is wider than the label:
//   0 nothing (the label asks for the text's full width), 1 cut at the end with "…",
//   2 cut in the middle, 3 cut at the start. A cropping label asks for no width of its
//   own beyond a few characters, so a layout may make it narrow.
// Alignments: vertical 0 top, 1 centre, 2 bottom; horizontal 0 left, 1 centre, 2 right.
// Values outside these lists are refused (kept as they were) with a host trace line.
// Tooltip: shown when the pointer rests on the label (a style binds range texts to it);
// empty shows none.
#include "ZELWidgets_export.h"
#include "ZELVidWidget.h"

constexpr int ZELVidLabelWordWrap = 0x1;

class ZELVidLabelView;

class ZELWIDGETS_EXPORT ZELVidGPLabel : public ZELVidWidget
{
    ZEL_VID_DECLARE_CLASS(ZELVidGPLabel, ZELVidWidget)

public:
    ZELVidGPLabel(ZELCommand* parent, const ZELString& name, int flags = 0);

    void SetText(const ZELUnicodeString& text);
    const ZELUnicodeString& GetText() const { return _text; }
    // The text as the view shows it now (cropped when it does not fit).
    ZELUnicodeString GetDisplayedText() const;
    void SetTextHeight(unsigned int pixels);
    unsigned int GetTextHeight() const { return _textHeight; }
    void SetCropProperty(unsigned int crop);
    unsigned int GetCropProperty() const { return _crop; }
    void SetVerticalAlignment(const unsigned int& alignment);
    unsigned int GetVerticalAlignment() const { return _vertical; }
    void SetHorizontalAlignment(const unsigned int& alignment);
    unsigned int GetHorizontalAlignment() const { return _horizontal; }
    int GetFlags() const { return _flags; }
    void SetTooltip(const ZELUnicodeString& text);
    const ZELUnicodeString& GetTooltip() const { return _tooltip; }

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidGPLabel() override;

private:
    friend class ZELVidLabelView;
    ZELVidLabelView* View() const;
    void ShowAll();
    void ShowFont();
    void ShowAlignment();
    // The (possibly cropped) text and the size the label asks for.
    void ShowText();

    ZELUnicodeString _text;
    ZELUnicodeString _tooltip;
    unsigned int _textHeight = 0;
    unsigned int _crop = 0;
    unsigned int _vertical = 1;
    unsigned int _horizontal = 0;
    int _flags;
};
