#pragma once
// A grid layout: children placed in cells by ZELVidLayGridConstraints, columns and rows
// that share the spare room by weight, and a spacing between cells.
//
// Weights: a column of weight 0 keeps its children's requested width; the room left
// over goes to the other columns in proportion to their weights (kept to 1/100).
// Every column and row starts at weight 0. The spacing (default 2 pixels) separates
// neighbouring cells in both directions; the grid has no margin of its own.
//
// The view is a QWidget with a QGridLayout, which GetGridLayout gives to tests.
#include "ZELWidgets_export.h"
#include "ZELVidLayCollection.h"
#include "ZELVidLayGridConstraints.h"

#include <unordered_set>
#include <vector>

class QGridLayout;

class ZELWIDGETS_EXPORT ZELVidLayGrid : public ZELVidLayCollection
{
    ZEL_VID_DECLARE_CLASS(ZELVidLayGrid, ZELVidLayCollection)

public:
    // The largest column or row index a grid takes.
    static constexpr int MaximumCellIndex = 999;
    static constexpr int DefaultCellSpacing = 2;

    ZELVidLayGrid(ZELCommand* parent, const ZELString& name);

    // Negative spacings count as 0.
    void SetCellSpacing(int spacing);
    int GetCellSpacing() const { return _spacing; }

    // Negative or not-a-number weights count as 0. E_INVALIDARG beyond MaximumCellIndex.
    HRESULT SetColumnWeight(unsigned int column, float weight);
    float GetColumnWeight(unsigned int column) const;
    HRESULT SetRowWeight(unsigned int row, float weight);
    float GetRowWeight(unsigned int row) const;

    QGridLayout* GetGridLayout() const;

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidLayGrid() override;
    const char* CheckConstraints(const ZELVidLayConstraints& constraints) const override;
    void PlaceChildView(ZELVidWidget* child) override;
    void ChildRemoved(ZELVidWidget* child) override;

private:
    int _spacing = DefaultCellSpacing;
    // The children whose views are in the Qt grid: only those need taking out before
    // they are placed again (QLayout::removeWidget walks every item of the grid).
    std::unordered_set<const ZELVidWidget*> _inGrid;
    std::vector<float> _columnWeights;
    std::vector<float> _rowWeights;
};
