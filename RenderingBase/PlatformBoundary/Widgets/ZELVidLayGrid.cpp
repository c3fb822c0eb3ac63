#include "ZELVidLayGrid.h"
#include "ZELDlgLayout.h"
#include "QRNSysTrace.h"
#include "ZELVidViewImpl.h"

#include <QGridLayout>
#include <QWidget>

#include <cmath>

namespace {
// Weights become Qt stretch factors at 1/100 of a unit; larger weights add nothing a
// layout could show and would overflow the factor.
constexpr float kLargestWeight = 100000.0f;

float SanitizeWeight(float w)
{
    if (!(w > 0.0f))
        return 0.0f;
    return std::min(w, kLargestWeight);
}

int ToStretch(float w)
{
    return static_cast<int>(std::lround(w * 100.0f));
}

Qt::Alignment HorizontalAlignment(unsigned char a)
{
    switch (a) {
    case ZELVidGridAlignStart:
        return Qt::AlignLeft;
    case ZELVidGridAlignEnd:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

Qt::Alignment VerticalAlignment(unsigned char a)
{
    switch (a) {
    case ZELVidGridAlignStart:
        return Qt::AlignTop;
    case ZELVidGridAlignEnd:
        return Qt::AlignBottom;
    default:
        return Qt::AlignVCenter;
    }
}

float WeightAt(const std::vector<float>& weights, unsigned int i)
{
    return i < weights.size() ? weights[i] : 0.0f;
}
} // namespace

ZELVidLayGrid::ZELVidLayGrid(ZELCommand* parent, const ZELString& name)
    : ZELVidLayCollection(parent, name, ZELVidNoView{})
{
    auto* view = new ZELVidView<QWidget>(this);
    // Installed without a layout request of its own: Qt looks for an earlier request of the
    // same widget through every event still waiting, so a panel of N rows built before the
    // event loop runs took N x N steps (ZELDlgLayout::Install).
    auto* grid = new QGridLayout;
    ZELDlgLayout::Install(view, grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(_spacing);
    SetView(view);
}

ZELVidLayGrid::~ZELVidLayGrid()
{
    // The Qt grid goes before the children's views: each view deleted while still in it
    // would have Qt search the whole grid for its item, and a grid of N children would
    // take N x N steps to end.
    _inGrid.clear();
    delete GetGridLayout();
}

QGridLayout* ZELVidLayGrid::GetGridLayout() const
{
    QWidget* view = GetView();
    return view ? qobject_cast<QGridLayout*>(view->layout()) : nullptr;
}

void ZELVidLayGrid::SetCellSpacing(int spacing)
{
    _spacing = spacing < 0 ? 0 : spacing;
    if (QGridLayout* grid = GetGridLayout())
        grid->setSpacing(_spacing);
}

HRESULT ZELVidLayGrid::SetColumnWeight(unsigned int column, float weight)
{
    if (column > static_cast<unsigned int>(MaximumCellIndex)) {
        ZELHostTrace().Error("%s.SetColumnWeight: column %u is beyond the last column %d", GetName().c_str(), column,
                             MaximumCellIndex);
        return E_INVALIDARG;
    }
    if (column >= _columnWeights.size())
        _columnWeights.resize(column + 1, 0.0f);
    _columnWeights[column] = SanitizeWeight(weight);
    if (QGridLayout* grid = GetGridLayout())
        grid->setColumnStretch(static_cast<int>(column), ToStretch(_columnWeights[column]));
    return S_OK;
}

float ZELVidLayGrid::GetColumnWeight(unsigned int column) const
{
    return WeightAt(_columnWeights, column);
}

HRESULT ZELVidLayGrid::SetRowWeight(unsigned int row, float weight)
{
    if (row > static_cast<unsigned int>(MaximumCellIndex)) {
        ZELHostTrace().Error("%s.SetRowWeight: row %u is beyond the last row %d", GetName().c_str(), row,
                             MaximumCellIndex);
        return E_INVALIDARG;
    }
    if (row >= _rowWeights.size())
        _rowWeights.resize(row + 1, 0.0f);
    _rowWeights[row] = SanitizeWeight(weight);
    if (QGridLayout* grid = GetGridLayout())
        grid->setRowStretch(static_cast<int>(row), ToStretch(_rowWeights[row]));
    return S_OK;
}

float ZELVidLayGrid::GetRowWeight(unsigned int row) const
{
    return WeightAt(_rowWeights, row);
}

const char* ZELVidLayGrid::CheckConstraints(const ZELVidLayConstraints& constraints) const
{
    const auto* c = dynamic_cast<const ZELVidLayGridConstraints*>(&constraints);
    if (!c)
        return "a grid takes grid constraints only";
    if (c->column < 0 || c->row < 0)
        return "negative cell";
    // Spans are at least 1 by construction; the last cell must stay in the grid too.
    if (c->column > MaximumCellIndex || c->row > MaximumCellIndex || c->columnSpan > MaximumCellIndex + 1 - c->column
        || c->rowSpan > MaximumCellIndex + 1 - c->row)
        return "cell beyond the grid's last column or row";
    if (c->horizontalAlignment > ZELVidGridAlignEnd || c->verticalAlignment > ZELVidGridAlignEnd)
        return "unknown alignment";
    return nullptr;
}

void ZELVidLayGrid::PlaceChildView(ZELVidWidget* child)
{
    QGridLayout* grid = GetGridLayout();
    QWidget* view = child ? child->GetView() : nullptr;
    if (!grid || !view)
        return;
    // A child placed before moves to its new cell; a new one (the usual case, once per
    // child) goes straight in, so that filling a grid costs the same for each child.
    if (_inGrid.erase(child))
        grid->removeWidget(view);
    const auto* c = static_cast<const ZELVidLayGridConstraints*>(GetConstraints(child));
    if (!c)
        return;
    Qt::Alignment alignment;
    if (!c->fillHorizontally)
        alignment |= HorizontalAlignment(c->horizontalAlignment);
    if (!c->fillVertically)
        alignment |= VerticalAlignment(c->verticalAlignment);
    grid->addWidget(view, c->row, c->column, c->rowSpan, c->columnSpan, alignment);
    _inGrid.insert(child);
}

void ZELVidLayGrid::ChildRemoved(ZELVidWidget* child)
{
    // The child's view leaves the Qt grid with the view itself.
    _inGrid.erase(child);
    ZELVidLayCollection::ChildRemoved(child);
}

const char* ZELVidLayGrid::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidLayGrid" : ZELVidLayCollection::GetResourceFilename(level - 1);
}
