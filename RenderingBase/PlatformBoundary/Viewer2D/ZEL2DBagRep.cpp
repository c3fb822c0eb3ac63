/*
 * Groups child representations under one affine matrix and carries drawing, measuring and picking
 * through it. Drawing goes down with the matrix applied ahead of the transform already in the
 * context, boxes come up through MapToParent, and a pick point goes down through the inverse kept
 * beside the matrix. Children are raw pointers whose _parent names the bag that holds them, so the
 * list and that field must change together. Drawing runs first to last and picking last to first,
 * so the child on top is asked first.
 */
#include "ZEL2DBagRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DRenderContext.h"
#include "ZELViewer2DLog.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

ZEL2DBagRep::~ZEL2DBagRep()
{
    // Last child first; each leaves its display lists as it goes.
    while (!_children.empty()) {
        ZEL2DRep* child = _children.back();
        // The link is cut on both sides before Destroy, so the child no longer refers to a bag
        // that is itself being destroyed.
        _children.pop_back();
        child->_parent = nullptr;
        child->Destroy();
    }
}

HRESULT ZEL2DBagRep::AddChild(ZEL2DRep* child, int position)
{
    if (!child) {
        qCWarning(ZELViewer2DLog, "bag: null child refused");
        return E_INVALIDARG;
    }
    // Tested before the next check, which would report a child of this very bag as belonging to
    // another one.
    if (child->_parent == this)
        return S_FALSE;
    if (child->_parent) {
        qCWarning(ZELViewer2DLog, "bag: the child belongs to another bag, refused");
        return E_INVALIDARG;
    }
    // Walks from this bag up to its root; starting at the bag itself also catches adding it to
    // itself. A cycle would make Render recurse without end.
    for (const ZEL2DRep* r = this; r; r = r->_parent)
        if (r == child) {
            qCWarning(ZELViewer2DLog, "bag: adding the bag or one of its ancestors as a child is refused");
            return E_INVALIDARG;
        }
    // With three children, position 1 inserts before the second one, while -1, 3 and 7 all append.
    const auto at = position < 0 || position >= GetChildCount() ? _children.end() : _children.begin() + position;
    _children.insert(at, child);
    child->_parent = this;
    return S_OK;
}

HRESULT ZEL2DBagRep::RemoveChild(ZEL2DRep* child)
{
    // The pointer is only compared until it is found, so null or a child of another bag gives
    // S_FALSE without being dereferenced.
    const auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return S_FALSE;
    _children.erase(it);
    child->_parent = nullptr;
    return S_OK;
}

ZEL2DRep* ZEL2DBagRep::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return _children[static_cast<size_t>(index)];
}

int ZEL2DBagRep::GetChildIndex(const ZEL2DRep* child) const
{
    const auto it = std::find(_children.begin(), _children.end(), child);
    return it == _children.end() ? -1 : static_cast<int>(it - _children.begin());
}

HRESULT ZEL2DBagRep::SetMatrix(const ZEL3x3Matrix& matrix)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(matrix.Get(r, c))) {
                qCWarning(ZELViewer2DLog, "bag: matrix with a coefficient that is not finite refused");
                return E_INVALIDARG;
            }
    // Inverted into a local: both members are assigned only after every check, so PickContent
    // never works with the inverse of a different matrix.
    ZEL3x3Matrix inverse;
    if (!matrix.Invert(inverse)) {
        qCWarning(ZELViewer2DLog, "bag: matrix that is not affine or not invertible refused");
        return E_INVALIDARG;
    }
    _matrix = matrix;
    _inverse = inverse;
    return S_OK;
}

void ZEL2DBagRep::Render(ZEL2DRenderContext& context) const
{
    if (_children.empty())
        return;
    const QTransform outer = context.GetUnitTransform();
    // QTransform multiplies row vectors, so the 2 x 2 part is passed transposed: its second
    // argument, m12, is row 1, column 0 here.
    const QTransform local(_matrix.Get(0, 0), _matrix.Get(1, 0), _matrix.Get(0, 1), _matrix.Get(1, 1),
                           _matrix.Get(0, 2), _matrix.Get(1, 2));
    // In Qt the left factor applies first: a child's point goes through this bag's matrix, then
    // through the transform found on entry.
    const QTransform transform = local * outer;
    context.SetTransform(transform);
    // A child bag that lies wholly outside the painted area is not drawn: a grid of
    // thousands of cells costs only the cells on screen. Its extent is grown by a margin
    // for what is drawn around the geometry (pens, text beyond a declared box).
    const QPaintDevice* device = context.Painter().device();
    const double margin = CullMargin * context.GetPixelRatio();
    const QRectF area =
        device ? QRectF(0, 0, device->width(), device->height()).adjusted(-margin, -margin, margin, margin) : QRectF();
    const QTransform& toDevice = context.GetTransform();
    for (const ZEL2DRep* child : _children) {
        if (device && child->IsBag()) {
            ZEL2DBoundingBox box;
            // When neither call gives a box, the child is drawn rather than skipped.
            if (static_cast<const ZEL2DBagRep*>(child)->GetDrawExtent(box) || child->GetBounds(box)) {
                // Compared by hand: a box of no width (a point, a line) is still drawn,
                // where QRectF::intersects would call it empty.
                const QRectF r = toDevice.mapRect(
                    QRectF(QPointF(box.GetXMin(), box.GetYMin()), QPointF(box.GetXMax(), box.GetYMax())));
                if (r.right() < area.left() || r.left() > area.right() || r.bottom() < area.top() ||
                    r.top() > area.bottom())
                    continue;
            }
        }
        child->Render(context);
    }
    // The parent draws its next child through the same context, so the transform found on entry
    // must be put back.
    context.SetTransform(outer);
}

void ZEL2DBagRep::SetDrawExtent(const ZEL2DBoundingBox& box)
{
    const double e[4] = {box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax()};
    _hasDrawExtent = !box.IsEmpty() && std::all_of(e, e + 4, [](double v) { return std::isfinite(v); });
    if (_hasDrawExtent)
        std::copy(e, e + 4, _drawExtent);
}

bool ZEL2DBagRep::GetDrawExtent(ZEL2DBoundingBox& box) const
{
    if (!_hasDrawExtent)
        return false;
    // A copy is mapped, so `box` keeps the caller's value when the mapping fails.
    ZEL2DBoundingBox own(_drawExtent[0], _drawExtent[1], _drawExtent[2], _drawExtent[3]);
    if (!MapToParent(own))
        return false;
    box = own;
    return true;
}

bool ZEL2DBagRep::ComputeBounds(ZEL2DBoundingBox& box) const
{
    ZEL2DBoundingBox all;
    for (const ZEL2DRep* child : _children) {
        ZEL2DBoundingBox b;
        if (child->GetBounds(b))
            all.Add(b);
    }
    if (all.IsEmpty())
        return false;
    box = all;
    return true;
}

bool ZEL2DBagRep::MapToParent(ZEL2DBoundingBox& box) const
{
    if (_matrix.IsIdentity())
        return true;
    ZEL2DBoundingBox mapped;
    // All four corners are mapped because a rotation can make a different one the extreme: the box
    // 0 … 2 by 0 … 1 turned by 90 degrees becomes -1 … 0 by 0 … 2.
    for (double x : {box.GetXMin(), box.GetXMax()})
        for (double y : {box.GetYMin(), box.GetYMax()})
            mapped.Add(_matrix.Apply(ZELMathPoint2D(x, y)));
    box = mapped;
    return !mapped.IsEmpty();
}

bool ZEL2DBagRep::PickContent(const ZEL2DPickContext& pick, ZELRepPath& path) const
{
    ZEL2DPickContext local = pick;
    local.point = _inverse.Apply(pick.point);
    // The root of the determinant is the matrix's mean length scale. For a matrix that doubles
    // lengths, det is 4 and unit is 2, so a tolerance of 6 becomes 3 in the children's units and
    // the scale doubles. Stretching x by 4 and leaving y alone also gives 2.
    const double det = std::abs(double(_matrix.Get(0, 0)) * _matrix.Get(1, 1)
                                - double(_matrix.Get(0, 1)) * _matrix.Get(1, 0));
    const double unit = std::sqrt(det);
    if (unit > 0.0) {
        local.tolerance = pick.tolerance / unit;
        local.scale = pick.scale * unit;
    }
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
        if ((*it)->Pick(local, path))
            return true;
    // The bag's own element is asked last, in the bag's units, so a large hot area does not hide a
    // child that was hit.
    const ZEL2DBoundingElement* element = GetBoundingElement();
    return element && element->Contains(local.point, local.tolerance);
}
