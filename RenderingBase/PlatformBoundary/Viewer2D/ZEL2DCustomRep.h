#pragma once
// A representation made of primitives, each drawn with its own attribute set, in the
// order they were added.
//
// The representation owns its primitives (see ZEL2DGP): they are deleted by RemoveGP,
// RemoveAllGP and with the representation. Attribute sets are copied. A primitive that
// another representation already holds, or null, is refused (E_INVALIDARG); the caller
// keeps a refused primitive and ends it with ZEL2DGP::Destroy.
#include "ZELViewer2D_export.h"
#include "ZEL2DRep.h"
#include "ZELGraphicAttributeSet.h"
#include "ZELTypes.h"

#include <vector>

class ZEL2DGP;

class ZELVIEWER2D_EXPORT ZEL2DCustomRep : public ZEL2DRep
{
public:
    ZEL2DCustomRep() = default;
    // One primitive with one attribute set.
    explicit ZEL2DCustomRep(ZEL2DGP* primitive, const ZELGraphicAttributeSet& attributes = ZELGraphicAttributeSet());
    // `count` primitives and their attribute sets, pairwise (null sets: the default set).
    ZEL2DCustomRep(ZEL2DGP* const* primitives, const ZELGraphicAttributeSet* attributes, int count);

    HRESULT AddGP(ZEL2DGP* primitive, const ZELGraphicAttributeSet& attributes = ZELGraphicAttributeSet());
    // Removes and deletes `primitive`; S_FALSE when this representation does not hold it.
    HRESULT RemoveGP(ZEL2DGP* primitive);
    void RemoveAllGP();
    // Takes the last primitive out of the list without deleting it: the caller owns it
    // again, to add it here or elsewhere later or to end it with ZEL2DGP::Destroy. Null
    // when the list is empty. With ReserveGP, a control that redraws by changing its
    // primitives in place keeps their count right without allocating.
    ZEL2DGP* TakeLastGP();
    void ReserveGP(int count);

    // Inline: a control that redraws in place reaches its primitives on every mouse move.
    int GetGPCount() const { return static_cast<int>(_entries.size()); }
    // Null for an index outside 0 … GetGPCount() - 1.
    ZEL2DGP* GetGP(int index) const { return IsIndex(index) ? _entries[static_cast<size_t>(index)].primitive : nullptr; }
    // Null for an index outside 0 … GetGPCount() - 1.
    const ZELGraphicAttributeSet* GetAttributeSet(int index) const
    {
        return IsIndex(index) ? &_entries[static_cast<size_t>(index)].attributes : nullptr;
    }
    // E_INVALIDARG for an index outside 0 … GetGPCount() - 1.
    HRESULT SetAttributeSet(int index, const ZELGraphicAttributeSet& attributes)
    {
        if (!IsIndex(index))
            return E_INVALIDARG;
        _entries[static_cast<size_t>(index)].attributes = attributes;
        return S_OK;
    }

    void Render(ZEL2DRenderContext& context) const override;

protected:
    ~ZEL2DCustomRep() override;

    bool ComputeBounds(ZEL2DBoundingBox& box) const override;
    bool PickContent(const ZEL2DPickContext& pick, ZELRepPath& path) const override;

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetGPCount(); }

    struct Entry
    {
        ZEL2DGP* primitive;
        ZELGraphicAttributeSet attributes;
    };
    std::vector<Entry> _entries;
};
