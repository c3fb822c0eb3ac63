#include "ZELDlgLayout.h"
#include "ZELDialog.h"
#include "ZELDlgLog.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>

namespace {

struct Work
{
    ZELDialog* child;
    ZELDlgLayout::AxisPlace rows, columns;
    bool hasRows = false, hasColumns = false;
};

bool Contains(const std::vector<ZELDialog*>& v, const ZELDialog* d)
{
    return std::find(v.begin(), v.end(), d) != v.end();
}

void SetFlag(std::vector<int>& set, int index, bool on)
{
    auto it = std::find(set.begin(), set.end(), index);
    if (on && it == set.end())
        set.push_back(index);
    else if (!on && it != set.end())
        set.erase(it);
}

} // namespace

HRESULT ZELDlgLayout::Attach(const ZELDialog* owner, ZELDlgTabulation axis, int tab, unsigned long code,
                             const std::vector<ZELDialog*>& controls)
{
    const char* name = owner ? owner->GetName().c_str() : "";
    if (tab < 0 || tab > ZELDlgMaxTabulation) {
        qCWarning(ZELDlgLog, "%s: tabulation %d refused (0 .. %d)", name, tab, ZELDlgMaxTabulation);
        return E_INVALIDARG;
    }
    constexpr unsigned long known = ZELDlgAttachNear | ZELDlgAttachFill | ZELDlgAttachFar;
    if ((code & ~known) != 0 || (code & (ZELDlgAttachNear | ZELDlgAttachFar)) == 0) {
        qCWarning(ZELDlgLog, "%s: attachment code %lu refused", name, code);
        return E_INVALIDARG;
    }
    if (controls.empty()) {
        qCWarning(ZELDlgLog, "%s: attachment without controls refused", name);
        return E_INVALIDARG;
    }
    for (const ZELDialog* c : controls) {
        if (!owner || c->GetParent() != owner) {
            qCWarning(ZELDlgLog, "%s: attachment of \"%s\", which is not a child, refused", name, c->GetName().c_str());
            return E_INVALIDARG;
        }
    }
    _lists.push_back({axis, tab, code, controls});
    return S_OK;
}

void ZELDlgLayout::Forget(const ZELDialog* child)
{
    for (List& l : _lists)
        std::erase(l.controls, child);
    std::erase_if(_lists, [](const List& l) { return l.controls.empty(); });
    _cells.erase(child);
}

HRESULT ZELDlgLayout::SetRowResizable(int row, bool resizable)
{
    if (row < 0 || row > ZELDlgMaxTabulation) {
        qCWarning(ZELDlgLog, "resizable row %d refused", row);
        return E_INVALIDARG;
    }
    SetFlag(_resizableRows, row, resizable);
    return S_OK;
}

HRESULT ZELDlgLayout::SetColumnResizable(int column, bool resizable)
{
    if (column < 0 || column > ZELDlgMaxTabulation) {
        qCWarning(ZELDlgLog, "resizable column %d refused", column);
        return E_INVALIDARG;
    }
    SetFlag(_resizableColumns, column, resizable);
    return S_OK;
}

bool ZELDlgLayout::IsRowResizable(int row) const
{
    return std::find(_resizableRows.begin(), _resizableRows.end(), row) != _resizableRows.end();
}

bool ZELDlgLayout::IsColumnResizable(int column) const
{
    return std::find(_resizableColumns.begin(), _resizableColumns.end(), column) != _resizableColumns.end();
}

ZELDlgLayout::AxisPlace ZELDlgLayout::FromTabulations(int nearLine, int farLine, bool fill)
{
    if (nearLine >= 0 && farLine > nearLine)
        return {nearLine, farLine - nearLine, Align::Fill};
    if (nearLine >= 0 && farLine == nearLine)
        return {nearLine, 1, Align::Center};
    // A far side above the near one cannot be honoured: the near side decides.
    if (nearLine >= 0)
        return {nearLine, 1, fill ? Align::Fill : Align::Near};
    if (farLine >= 0)
        return {std::max(farLine - 1, 0), 1, fill ? Align::Fill : Align::Far};
    return {0, 1, Align::Fill};
}

ZELDlgLayout::AxisPlace ZELDlgLayout::FromJustification(int start, int span, bool nearSide, bool farSide,
                                                         bool constantSize)
{
    Align align = Align::Center;
    if (nearSide && farSide)
        align = constantSize ? Align::Center : Align::Fill;
    else if (nearSide)
        align = Align::Near;
    else if (farSide)
        align = Align::Far;
    return {start, span, align};
}

Qt::Alignment ZELDlgLayout::HorizontalAlignment(Align align)
{
    switch (align) {
    case Align::Fill:
        return {};
    case Align::Near:
        return Qt::AlignLeft;
    case Align::Far:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    }
    return {};
}

Qt::Alignment ZELDlgLayout::VerticalAlignment(Align align)
{
    switch (align) {
    case Align::Fill:
        return {};
    case Align::Near:
        return Qt::AlignTop;
    case Align::Far:
        return Qt::AlignBottom;
    case Align::Center:
        return Qt::AlignVCenter;
    }
    return {};
}

void ZELDlgLayout::Apply(const std::vector<ZELDialog*>& children)
{
    _cells.clear();
    std::vector<Work> work;
    for (ZELDialog* child : children) {
        if (!child->GetView() || child->IsWindow())
            continue;
        Work w{child, {}, {}};
        const ZELDlgGridConstraints& g = child->GetGridConstraints();
        if (g.set) {
            const unsigned long j = g.justification;
            w.rows = FromJustification(g.row, g.rowSpan, j & ZELGRID_TOP, j & ZELGRID_BOTTOM, j & ZELGRID_CST_HEIGHT);
            w.columns = FromJustification(g.column, g.columnSpan, j & ZELGRID_LEFT, j & ZELGRID_RIGHT,
                                          j & ZELGRID_CST_WIDTH);
            w.hasRows = w.hasColumns = true;
        } else {
            int nearRow = -1, farRow = -1, nearColumn = -1, farColumn = -1;
            bool fillRows = false, fillColumns = false;
            for (const List& l : _lists) {
                if (!Contains(l.controls, child))
                    continue;
                const bool horizontal = l.axis == ZELDlgTabulation::Horizontal;
                int& nearLine = horizontal ? nearRow : nearColumn;
                int& farLine = horizontal ? farRow : farColumn;
                if (l.code & ZELDlgAttachNear)
                    nearLine = l.tab;
                if (l.code & ZELDlgAttachFar)
                    farLine = l.tab;
                (horizontal ? fillRows : fillColumns) |= (l.code & ZELDlgAttachFill) != 0;
                (horizontal ? w.hasRows : w.hasColumns) = true;
            }
            if (w.hasRows)
                w.rows = FromTabulations(nearRow, farRow, fillRows);
            if (w.hasColumns)
                w.columns = FromTabulations(nearColumn, farColumn, fillColumns);
        }
        work.push_back(w);
    }

    auto find = [&](const ZELDialog* d) -> Work* {
        for (Work& w : work)
            if (w.child == d)
                return &w;
        return nullptr;
    };
    // A row of controls lacking columns fills them in list order; a column, rows.
    for (const List& l : _lists) {
        const bool horizontal = l.axis == ZELDlgTabulation::Horizontal;
        int previousEnd = -1;
        for (const ZELDialog* d : l.controls) {
            Work* w = find(d);
            if (!w)
                continue;
            AxisPlace& place = horizontal ? w->columns : w->rows;
            bool& known = horizontal ? w->hasColumns : w->hasRows;
            if (!known) {
                place = {previousEnd + 1, 1, Align::Fill};
                known = true;
            }
            previousEnd = place.start + place.span - 1;
        }
    }
    int lastRow = -1;
    for (const Work& w : work)
        if (w.hasRows)
            lastRow = std::max(lastRow, w.rows.start + w.rows.span - 1);
    for (Work& w : work) {
        if (!w.hasRows)
            w.rows = {++lastRow, 1, Align::Fill};
        if (!w.hasColumns)
            w.columns = {0, 1, Align::Fill};
    }

    if (!_grid)
        return;
    while (QLayoutItem* item = _grid->takeAt(0))
        delete item;
    int rows = 0, columns = 0;
    for (const Work& w : work) {
        ZELDlgCell cell{w.rows.start, w.columns.start, w.rows.span, w.columns.span,
                        HorizontalAlignment(w.columns.align) | VerticalAlignment(w.rows.align)};
        _cells[w.child] = cell;
        _grid->addWidget(w.child->GetView(), cell.row, cell.column, cell.rowSpan, cell.columnSpan, cell.alignment);
        rows = std::max(rows, cell.row + cell.rowSpan);
        columns = std::max(columns, cell.column + cell.columnSpan);
    }
    rows = std::max(rows, _grid->rowCount());
    columns = std::max(columns, _grid->columnCount());
    for (int r = 0; r < rows; ++r)
        _grid->setRowStretch(r, 0);
    for (int c = 0; c < columns; ++c)
        _grid->setColumnStretch(c, 0);
    for (int r : _resizableRows)
        _grid->setRowStretch(r, 1);
    for (int c : _resizableColumns)
        _grid->setColumnStretch(c, 1);
}

bool ZELDlgLayout::GetCell(const ZELDialog* child, ZELDlgCell& cell) const
{
    auto it = _cells.find(child);
    if (it == _cells.end())
        return false;
    cell = it->second;
    return true;
}
