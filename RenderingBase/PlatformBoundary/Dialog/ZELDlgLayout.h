#pragma once
// Placement of a container's children on the QGridLayout of its widget, from the
// children's grid constraints and from the container's tabulation attachments. Frames
// and dialogs own one; it decides cells, the containers own the objects.
//
// Grid constraints (ZELDialog::SetGridConstraints: row, column, width, height,
// justification). The justification bits place the control inside its cell:
//
//   ZELGRID_LEFT 0x02, ZELGRID_RIGHT 0x04     both: the control fills the cell's width;
//                                             one: it keeps its width at that side;
//                                             neither: it is centred across.
//   ZELGRID_TOP 0x08, ZELGRID_BOTTOM 0x10     the same, vertically.
//   ZELGRID_CST_WIDTH 0x20                    the control keeps its own width even when
//                                             attached left and right (it is centred).
//   ZELGRID_CST_HEIGHT 0x40                   the same for its height.
//
// So 0x1e fills the cell, 0x5e fills the width at a constant height, 0x5a sits at the
// left at a constant height, 0x44 sits at the right, centred vertically. Rows and
// columns share the container's growth only when made resizable (SetGridRowResizable,
// SetGridColumnResizable).
//
// Tabulation attachments. A container has numbered horizontal tabulations (lines across
// it, numbered downwards: they bound rows) and vertical tabulations (lines numbered
// rightwards: they bound columns). Cell k of an axis lies between lines k and k + 1.
// SetHorizontalAttachment(tab, code, controls...) attaches each listed control to
// horizontal line `tab`, SetVerticalAttachment to vertical line `tab`. The code says
// which side of the control lies on the line:
//
//   ZELDlgAttachNear 0x1   the top side (horizontal line) or the left side (vertical line)
//   ZELDlgAttachFill 0x2   the control fills its cells across the line's direction even
//                          when only one of its sides is attached
//   ZELDlgAttachFar  0x4   the bottom side or the right side
//   code 5 (Near | Far)    both sides on one line: the control is centred on it
//
// A control whose near side is on line a and far side on line b > a spans the cells
// a .. b - 1 and fills them; near side only: cell a, kept at the top or left; far side
// only: cell b - 1, kept at the bottom or right. A control that has no attachment on
// one axis takes its place from the order of the lists it is in: in a horizontal list
// (a row of controls) the controls without a column follow one another from column 0,
// each in the column after the previous one of the list; in a vertical list, likewise
// downwards. So (1, 5, slider, spinner) with the vertical attachments (1, 1, slider),
// (2, 1, spinner), (3, 4, spinner) puts the slider in row 1, column 1 and the spinner in
// row 1, column 2, both centred on their row; (1, 5, viewer, button) alone puts them in
// row 1, columns 0 and 1.
//
// Grid constraints win over attachments. Children with neither are stacked below
// everything else, in creation order, in column 0. Windows (dialogs) are never placed.
//
// Placement is batched. A new child, new constraints, an attachment or a resizable row
// only mark the layout pending; the cells are worked out and put on the grid once for
// the whole batch: before a window or a parentless frame is shown or first polished, on
// the next turn of the event loop, or when the owner is asked where its children are
// (GetCell, the owner's GetGridLayout). A pass touches on the grid only the children
// whose cell changed, so creating N children costs N placements, never N squared.
#include "ZELDialog_export.h"
#include "ZELTypes.h"

#include <Qt>

#include <cstddef>
#include <unordered_map>
#include <vector>

class QGridLayout;
class QLayout;
class QObject;
class QWidget;
class ZELDialog;

constexpr unsigned long ZELGRID_LEFT = 0x02;
constexpr unsigned long ZELGRID_RIGHT = 0x04;
constexpr unsigned long ZELGRID_TOP = 0x08;
constexpr unsigned long ZELGRID_BOTTOM = 0x10;
constexpr unsigned long ZELGRID_CST_WIDTH = 0x20;
constexpr unsigned long ZELGRID_CST_HEIGHT = 0x40;

constexpr unsigned long ZELDlgAttachNear = 0x1;
constexpr unsigned long ZELDlgAttachFill = 0x2;
constexpr unsigned long ZELDlgAttachFar = 0x4;

// Tabulations above this number are refused: a grid of that many lines is a mistake.
constexpr int ZELDlgMaxTabulation = 1000;

enum class ZELDlgTabulation { Horizontal, Vertical };

struct ZELDIALOG_EXPORT ZELDlgCell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    Qt::Alignment alignment;
    bool operator==(const ZELDlgCell&) const = default;
};

class ZELDIALOG_EXPORT ZELDlgLayout
{
public:
    // The placement of one axis: where it starts, how many cells, and how the control
    // sits across them.
    enum class Align { Fill, Near, Far, Center };
    struct AxisPlace
    {
        int start = 0;
        int span = 1;
        Align align = Align::Fill;
    };

    // `owner` is the container whose children are placed on `grid` (null: cells are
    // worked out but put nowhere).
    ZELDlgLayout(const ZELDialog* owner, QGridLayout* grid);
    ~ZELDlgLayout();
    ZELDlgLayout(const ZELDlgLayout&) = delete;
    ZELDlgLayout& operator=(const ZELDlgLayout&) = delete;

    // One attachment list. Refused (E_INVALIDARG, nothing kept) for a tabulation outside
    // 0 .. ZELDlgMaxTabulation, a code without any of the three bits or with others, an
    // empty list, or a control that is not a child of `owner`.
    HRESULT Attach(const ZELDialog* owner, ZELDlgTabulation axis, int tab, unsigned long code,
                   const std::vector<ZELDialog*>& controls);
    // A child came, or its grid constraints changed.
    void ChildChanged(const ZELDialog* child);
    // A child is going: what is pending is placed first, then the child leaves the lists
    // and the grid; the others keep their cells until the next change.
    void Forget(const ZELDialog* child);

    // Refused (E_INVALIDARG) outside 0 .. ZELDlgMaxTabulation.
    HRESULT SetRowResizable(int row, bool resizable);
    HRESULT SetColumnResizable(int column, bool resizable);
    bool IsRowResizable(int row) const;
    bool IsColumnResizable(int column) const;

    // Applies what changed since the last pass, if anything did.
    void Update();
    bool IsPending() const { return _pendingIndex != NotPending; }
    // The child's cell, after applying what is pending; false for a child not placed.
    bool GetCell(const ZELDialog* child, ZELDlgCell& cell);

    // Applies every pending layout (before a window shows, and on each turn of the event loop).
    static void UpdateAll();
    static std::size_t GetPendingCount();
    // Installed on top-level widgets: applies every pending layout before they are
    // polished or shown.
    static QObject* GetShowWatcher();
    // Makes `layout` (without a parent yet) the layout of a new `view`, without posting
    // it a layout request. Every new widget has a polish request waiting, and Qt looks
    // for an earlier request of the same receiver through every event still waiting, so
    // each control made before the event loop runs would search the events of all the
    // controls made before it. A layout is activated when its widget is shown anyway.
    static void Install(QWidget* view, QLayout* layout);

    // The pure rules, for one axis.
    // From the lines of the near and far sides (-1: not attached) and the fill flag.
    static AxisPlace FromTabulations(int nearLine, int farLine, bool fill);
    // From a grid cell start, span and the two side bits and the constant-size bit.
    static AxisPlace FromJustification(int start, int span, bool nearSide, bool farSide, bool constantSize);
    static Qt::Alignment HorizontalAlignment(Align align);
    static Qt::Alignment VerticalAlignment(Align align);

private:
    static constexpr std::size_t NotPending = static_cast<std::size_t>(-1);

    struct List
    {
        ZELDlgTabulation axis;
        int tab;
        unsigned long code;
        std::vector<ZELDialog*> controls;
    };

    void MarkPending();
    void Unpend();
    // Puts the cells on the grid, moving only the children whose cell changed.
    void Place(const ZELDialog* child, const ZELDlgCell& cell);
    void TakeFromGrid(const ZELDialog* child);
    void ApplyStretches();

    const ZELDialog* _owner;
    QGridLayout* _grid;
    std::vector<List> _lists;
    std::vector<int> _resizableRows, _resizableColumns;
    // What the grid holds: the stretched rows and columns, the placed children's cells.
    std::vector<int> _stretchedRows, _stretchedColumns;
    std::unordered_map<const ZELDialog*, ZELDlgCell> _cells;
    std::size_t _pendingIndex = NotPending;
    bool _stretchesChanged = false;
};
