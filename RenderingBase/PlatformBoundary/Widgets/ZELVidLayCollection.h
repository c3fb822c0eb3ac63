#pragma once
// Base of the layouts: widgets that place their children by constraints, one set per
// child. A child without constraints is not placed, and its view stays hidden (its
// visible flag is kept) until it gets some.
#include "ZELWidgets_export.h"
#include "ZELVidLayConstraints.h"
#include "ZELVidWidget.h"

#include <memory>
#include <unordered_map>

class ZELWIDGETS_EXPORT ZELVidLayCollection : public ZELVidWidget
{
    ZEL_VID_DECLARE_CLASS(ZELVidLayCollection, ZELVidWidget)

public:
    // Places `child`, a child of this layout, by a copy of `constraints`. S_OK; E_INVALIDARG
    // (with a host trace line, nothing changed) for a null or foreign widget, or for
    // constraints of a kind or range this layout does not take.
    HRESULT SetConstraints(ZELVidWidget* child, const ZELVidLayConstraints& constraints);
    // The constraints of `child`, or null when it has none.
    const ZELVidLayConstraints* GetConstraints(const ZELVidWidget* child) const;

    const char* GetResourceFilename(int level) const override;

protected:
    ZELVidLayCollection(ZELCommand* parent, const ZELString& name, ZELVidNoView);
    ~ZELVidLayCollection() override;

    // Empty when this layout takes `constraints`; otherwise why it does not.
    virtual const char* CheckConstraints(const ZELVidLayConstraints& constraints) const = 0;

    void ChildRemoved(ZELVidWidget* child) override;
    bool IsChildPlaced(const ZELVidWidget* child) const override;

private:
    // By child: placing or finding one child costs the same however many there are.
    std::unordered_map<const ZELVidWidget*, std::unique_ptr<ZELVidLayConstraints>> _constraints;
};
