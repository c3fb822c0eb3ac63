/*
 * Holds one copied set of constraints per child and tells from that map whether a child is placed.
 * A derived layout judges constraints in CheckConstraints and positions the view in
 * PlaceChildView; SetConstraints calls both in that order, and a refusal leaves the map untouched.
 */
#include "ZELVidLayCollection.h"
#include "QRNSysTrace.h"

ZELVidLayCollection::ZELVidLayCollection(ZELCommand* parent, const ZELString& name, ZELVidNoView)
    : ZELVidWidget(parent, name, ZELVidNoView{})
{
}

ZELVidLayCollection::~ZELVidLayCollection() = default;

HRESULT ZELVidLayCollection::SetConstraints(ZELVidWidget* child, const ZELVidLayConstraints& constraints)
{
    if (!child || child->GetParentWidget() != this) {
        ZELHostTrace().Error("%s.SetConstraints: %s is not a child of this layout", GetName().c_str(),
                             child ? child->GetName().c_str() : "a null widget");
        return E_INVALIDARG;
    }
    if (const char* why = CheckConstraints(constraints); why && *why) {
        ZELHostTrace().Error("%s.SetConstraints(%s): %s", GetName().c_str(), child->GetName().c_str(), why);
        return E_INVALIDARG;
    }
    // Stored before the next two calls, because PlaceChildView may read the constraints back
    // through GetConstraints and IsChildPlaced answers true from here on. An earlier set is
    // replaced.
    _constraints[child] = constraints.Clone();
    PlaceChildView(child);
    child->UpdateViewVisibility();
    return S_OK;
}

const ZELVidLayConstraints* ZELVidLayCollection::GetConstraints(const ZELVidWidget* child) const
{
    const auto it = _constraints.find(child);
    return it == _constraints.end() ? nullptr : it->second.get();
}

void ZELVidLayCollection::ChildRemoved(ZELVidWidget* child)
{
    // The key is a raw pointer, so an entry left behind could match a later widget at the same
    // address.
    _constraints.erase(child);
}

bool ZELVidLayCollection::IsChildPlaced(const ZELVidWidget* child) const
{
    return GetConstraints(child) != nullptr;
}

const char* ZELVidLayCollection::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidLayCollection" : ZELVidWidget::GetResourceFilename(level - 1);
}
