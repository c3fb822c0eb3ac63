#pragma once
// A group of representations drawn in order (first child first) through one matrix: a
// child's point p is drawn at M p, so SetMatrix with a translation moves every child.
// Child bags whose extent lies wholly outside the painted area (beyond CullMargin) are
// not drawn, so a bag of thousands of cells costs only those on screen. A child bag that
// declares its drawing extent (SetDrawExtent) is judged by it, at a cost that does not
// depend on what it holds; other bags are measured through their children each time.
//
// The bag owns its children: Destroy destroys them with it. RemoveChild gives a child
// back to the caller (who then destroys it or adds it somewhere else). A representation
// belongs to at most one bag: adding a child of another bag, the bag itself or one of its
// own ancestors is refused.
#include "ZELViewer2D_export.h"
#include "ZEL2DRep.h"
#include "ZEL3x3Matrix.h"
#include "ZELTypes.h"

#include <vector>

class ZELVIEWER2D_EXPORT ZEL2DBagRep : public ZEL2DRep
{
public:
    ZEL2DBagRep() = default;

    // Device pixels around the painted area within which a child bag is still drawn
    // (child bags wholly further out are skipped).
    static constexpr double CullMargin = 32.0;

    // Inserts `child` before position `position` (-1, or a position past the end: at the
    // end). S_FALSE when it already is a child (nothing moves); E_INVALIDARG for null, a
    // child of another bag, or a child that would make a cycle.
    HRESULT AddChild(ZEL2DRep* child, int position = -1);
    // S_FALSE when `child` is not a child of this bag.
    HRESULT RemoveChild(ZEL2DRep* child);

    int GetChildCount() const { return static_cast<int>(_children.size()); }
    ZEL2DRep* GetChild(int index) const;
    // The child's position, or -1.
    int GetChildIndex(const ZEL2DRep* child) const;

    // The matrix must be affine (last row 0 0 1) with an invertible 2 x 2 part and finite
    // coefficients; other matrices are refused (E_INVALIDARG, no effect). Setting the
    // matrix does not draw: the caller draws the viewer when it is done.
    HRESULT SetMatrix(const ZEL3x3Matrix& matrix);
    const ZEL3x3Matrix& GetMatrix() const { return _matrix; }

    void Render(ZEL2DRenderContext& context) const override;

    // The box, in this bag's own units (before its matrix), that everything the bag draws
    // stays inside: what the parent bag compares with the painted area instead of
    // measuring the children, for bags made in numbers (the cells of a grid). It changes
    // neither picking nor framing. An empty or non-finite box clears it.
    void SetDrawExtent(const ZEL2DBoundingBox& box);
    // True, with `box` in the parent's units (through the matrix), when the bag declares one.
    bool GetDrawExtent(ZEL2DBoundingBox& box) const;

protected:
    ~ZEL2DBagRep() override;

    bool ComputeBounds(ZEL2DBoundingBox& box) const override;
    bool PickContent(const ZEL2DPickContext& pick, ZELRepPath& path) const override;
    bool MapToParent(ZEL2DBoundingBox& box) const override;

private:
    bool IsBag() const override { return true; }

    std::vector<ZEL2DRep*> _children;
    bool _hasDrawExtent = false;
    double _drawExtent[4] = {0.0, 0.0, 0.0, 0.0}; // xmin, xmax, ymin, ymax
    ZEL3x3Matrix _matrix;
    ZEL3x3Matrix _inverse;
};
