/*
 * Keeps an ordered list of primitives with their attribute sets and passes drawing, measuring and
 * picking on to them. A primitive's _owner is set when it enters the list and cleared when it
 * leaves, and one that has an owner is refused, so two lists never delete the same primitive.
 * Drawing goes first to last and picking last to first.
 */
#include "ZEL2DCustomRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DGP.h"
#include "ZELViewer2DLog.h"

#include <algorithm>

ZEL2DCustomRep::ZEL2DCustomRep(ZEL2DGP* primitive, const ZELGraphicAttributeSet& attributes)
{
    AddGP(primitive, attributes);
}

ZEL2DCustomRep::ZEL2DCustomRep(ZEL2DGP* const* primitives, const ZELGraphicAttributeSet* attributes, int count)
{
    if (!primitives || count < 0) {
        qCWarning(ZELViewer2DLog, "custom representation: list of %d primitives refused", count);
        return;
    }
    // A refused primitive leaves no gap: from {a, null, b}, b ends up at index 1, so later indexes
    // can differ from the caller's.
    for (int i = 0; i < count; ++i)
        AddGP(primitives[i], attributes ? attributes[i] : ZELGraphicAttributeSet());
}

ZEL2DCustomRep::~ZEL2DCustomRep()
{
    RemoveAllGP();
}

HRESULT ZEL2DCustomRep::AddGP(ZEL2DGP* primitive, const ZELGraphicAttributeSet& attributes)
{
    if (!primitive) {
        qCWarning(ZELViewer2DLog, "custom representation: null primitive refused");
        return E_INVALIDARG;
    }
    if (primitive->_owner) {
        qCWarning(ZELViewer2DLog, "custom representation: the primitive already belongs to a representation");
        return E_INVALIDARG;
    }
    primitive->_owner = this;
    _entries.push_back({primitive, attributes});
    return S_OK;
}

HRESULT ZEL2DCustomRep::RemoveGP(ZEL2DGP* primitive)
{
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [&](const Entry& e) { return e.primitive == primitive; });
    if (it == _entries.end())
        return S_FALSE;
    // The entry and the owner link go before the delete, so the list never holds a deleted
    // primitive.
    _entries.erase(it);
    primitive->_owner = nullptr;
    delete primitive;
    return S_OK;
}

void ZEL2DCustomRep::RemoveAllGP()
{
    while (!_entries.empty()) {
        ZEL2DGP* primitive = _entries.back().primitive;
        _entries.pop_back();
        primitive->_owner = nullptr;
        delete primitive;
    }
}

ZEL2DGP* ZEL2DCustomRep::TakeLastGP()
{
    if (_entries.empty())
        return nullptr;
    ZEL2DGP* primitive = _entries.back().primitive;
    _entries.pop_back();
    // With the owner cleared, AddGP accepts the primitive again and ZEL2DGP::Destroy deletes it
    // directly.
    primitive->_owner = nullptr;
    return primitive;
}

void ZEL2DCustomRep::ReserveGP(int count)
{
    if (count > 0)
        _entries.reserve(static_cast<size_t>(count));
}

void ZEL2DCustomRep::Render(ZEL2DRenderContext& context) const
{
    for (const Entry& e : _entries)
        e.primitive->Render(context, e.attributes);
}

bool ZEL2DCustomRep::ComputeBounds(ZEL2DBoundingBox& box) const
{
    ZEL2DBoundingBox all;
    for (const Entry& e : _entries) {
        ZEL2DBoundingBox b;
        if (e.primitive->GetBounds(b))
            all.Add(b);
    }
    // `box` is written only when some primitive gave an extent.
    if (all.IsEmpty())
        return false;
    box = all;
    return true;
}

bool ZEL2DCustomRep::PickContent(const ZEL2DPickContext& pick, ZELRepPath&) const
{
    // A declared element replaces the primitives for picking: a point on a primitive but outside
    // the element is a miss.
    if (const ZEL2DBoundingElement* element = GetBoundingElement())
        return element->Contains(pick.point, pick.tolerance);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->primitive->Hit(pick))
            return true;
    return false;
}
