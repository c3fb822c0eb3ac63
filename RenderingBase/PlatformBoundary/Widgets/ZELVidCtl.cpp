/*
 * Keeps the three style names of a control and passes them to one builder function shared by all
 * controls. Nothing is built here: SetCustomStyle returns whatever the installed builder returns.
 */
#include "ZELVidCtl.h"
#include "QRNSysTrace.h"

namespace {
ZELVidCtl::StyleBuilder& Builder()
{
    // Made on the first call, so a builder can be installed even while other static objects are
    // still being constructed.
    static ZELVidCtl::StyleBuilder builder;
    return builder;
}
} // namespace

ZELVidCtl::ZELVidCtl() : ZELVidCtl(nullptr, ZELString()) {}

ZELVidCtl::ZELVidCtl(ZELCommand* parent, const ZELString& name) : ZELVidWidget(parent, name) {}

ZELVidCtl::ZELVidCtl(ZELCommand* parent, const ZELString& name, ZELVidNoView)
    : ZELVidWidget(parent, name, ZELVidNoView{})
{
}

ZELVidCtl::~ZELVidCtl() = default;

HRESULT ZELVidCtl::SetCustomStyle(const ZELUnicodeString& file, const ZELUnicodeString& style,
                                  const ZELUnicodeString& variant)
{
    // Tested before anything is stored, so a refused call leaves the names of the previous style
    // in place.
    if (file.IsEmpty() || style.IsEmpty()) {
        ZELHostTrace().Error("%s.SetCustomStyle: a style needs a file and a name (got \"%s\", \"%s\")",
                             GetName().c_str(), file.c_str(), style.c_str());
        return E_INVALIDARG;
    }
    _styleFile = file;
    _styleName = style;
    _styleVariant = variant;
    // Copied: a builder may install another one while it runs.
    StyleBuilder builder = Builder();
    if (!builder)
        return S_FALSE;
    return builder(this, _styleFile, _styleName, _styleVariant);
}

ZELVidCtl::StyleBuilder ZELVidCtl::SetStyleBuilder(StyleBuilder builder)
{
    StyleBuilder previous = std::move(Builder());
    Builder() = std::move(builder);
    return previous;
}

const char* ZELVidCtl::GetResourceFilename(int level) const
{
    // Each level steps one class up: level 0 answers here, level 1 asks ZELVidWidget for its level
    // 0.
    return level <= 0 ? "ZELVidCtl" : ZELVidWidget::GetResourceFilename(level - 1);
}
