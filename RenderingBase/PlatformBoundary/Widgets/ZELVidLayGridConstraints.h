#pragma once
// Where a child sits in a grid: its first column and row, how many columns and rows it
// spans, and how it fills its cell.
//
//   ZELVidLayGridConstraints(column, row, columnSpan, rowSpan,
//                            fillHorizontally, fillVertically,
//                            horizontalAlignment, verticalAlignment)
//
// A filling child takes the whole width (height) of its cell; one that does not keeps
// its requested size and sits where its alignment says: 0 centre, 1 start (left, top),
// 2 end (right, bottom). Alignment is not looked at in a direction the child fills.
// Spans below 1 count as 1. A grid refuses negative cells and cells beyond its largest
// index (ZELVidLayGrid::MaximumCellIndex).
#include "ZELWidgets_export.h"
#include "ZELVidLayConstraints.h"

enum ZELVidGridAlignment : unsigned char
{
    ZELVidGridAlignCenter = 0,
    ZELVidGridAlignStart = 1,
    ZELVidGridAlignEnd = 2,
};

class ZELWIDGETS_EXPORT ZELVidLayGridConstraints : public ZELVidLayConstraints
{
public:
    ZELVidLayGridConstraints(int column = 0, int row = 0, int columnSpan = 1, int rowSpan = 1,
                             unsigned char fillHorizontally = 1, unsigned char fillVertically = 1,
                             unsigned char horizontalAlignment = ZELVidGridAlignCenter,
                             unsigned char verticalAlignment = ZELVidGridAlignCenter)
        : column(column), row(row), columnSpan(columnSpan < 1 ? 1 : columnSpan), rowSpan(rowSpan < 1 ? 1 : rowSpan),
          fillHorizontally(fillHorizontally != 0), fillVertically(fillVertically != 0),
          horizontalAlignment(horizontalAlignment), verticalAlignment(verticalAlignment)
    {
    }

    std::unique_ptr<ZELVidLayConstraints> Clone() const override
    {
        return std::make_unique<ZELVidLayGridConstraints>(*this);
    }

    int column, row, columnSpan, rowSpan;
    bool fillHorizontally, fillVertically;
    unsigned char horizontalAlignment, verticalAlignment;
};
