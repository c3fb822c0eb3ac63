#pragma once
// Base of the framework's controls. A control may take its look from a style template:
// SetCustomStyle names a style file, a style in it and a variant. The framework keeps
// the three names and hands the control to the style builder installed by the style
// layer (SetStyleBuilder), which builds the control's children from the style; without
// a builder the names are only kept. A control made with the default constructor has
// no parent and is the root of its own tree (its creator owns it).
//
// Children of a plain control are stacked top to bottom.
#include "ZELWidgets_export.h"
#include "ZELVidWidget.h"

#include <functional>

class ZELWIDGETS_EXPORT ZELVidCtl : public ZELVidWidget
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtl, ZELVidWidget)

public:
    ZELVidCtl();
    ZELVidCtl(ZELCommand* parent, const ZELString& name);

    // Builds the control's look from `style` of the style file `file` (found on the
    // resource path by the style layer); `variant` may be empty. Returns the builder's
    // status, S_FALSE when no builder is installed, E_INVALIDARG for an empty file or
    // style name (nothing kept).
    HRESULT SetCustomStyle(const ZELUnicodeString& file, const ZELUnicodeString& style,
                           const ZELUnicodeString& variant);
    const ZELUnicodeString& GetCustomStyleFile() const { return _styleFile; }
    const ZELUnicodeString& GetCustomStyleName() const { return _styleName; }
    const ZELUnicodeString& GetCustomStyleVariant() const { return _styleVariant; }

    // The style layer's entry point; an empty function removes it. Returns the one it
    // replaces.
    using StyleBuilder = std::function<HRESULT(ZELVidCtl* control, const ZELUnicodeString& file,
                                               const ZELUnicodeString& style, const ZELUnicodeString& variant)>;
    static StyleBuilder SetStyleBuilder(StyleBuilder builder);

    const char* GetResourceFilename(int level) const override;

protected:
    ZELVidCtl(ZELCommand* parent, const ZELString& name, ZELVidNoView);
    ~ZELVidCtl() override;

private:
    ZELUnicodeString _styleFile, _styleName, _styleVariant;
};
