#pragma once
// A scrollable grid of labelled pictures, one cell per line, drawn by the library in a 2D
// viewer: the user selects a line with a click and activates it with a double click; the
// list reports both with the toolkit's list notifications, like a native list box.
//
// Geometry (model units of one pixel, x to the right, y upwards; the grid hangs below
// y = 0, and scrolling moves the view down into negative y):
// - line i lies in column c = i mod columns and row r = i div columns, its cell origin at
//   (5 + 124 c, -5 - 134 r). Within a cell the picture square runs from (0, -94) to
//   (94, 0), framed by a grey outline, and the label is written below it, its top centre
//   at (47, -97), 15 pixels high. A label wider than the square and 5 pixels either side
//   (104 pixels) is shortened in its middle with an ellipsis, so that it never reaches
//   into its neighbour's or out of the viewer; the line keeps its full label (the value
//   assistive technology reads for the selected line). The selected line's highlight
//   covers its label with a band as wide as the text drawn and 2 pixels either side.
// - columns = (graphic width - 5 + 30) / 124, at least 1: a column counts as soon as its
//   94-pixel square fits 5 pixels from the left edge.
// - the content is 5 + 134 x rows high. The scroll bar's range is that height, its box
//   the viewer's graphic height, and its position is how far the view's top edge lies
//   below y = 0, so every row can be scrolled into view; the bar shows whenever the
//   content is higher than the viewer.
// - a layout that changes the number of columns re-flows the cells and scrolls back to
//   the top; one that keeps it keeps the scroll position (clamped to the new range), and
//   bar and view stay in agreement.
//
// Lines. SetLine appends (index -1 or the number of lines), inserts before a line, or,
// with mode ZELRbaIconListReplace, replaces one. Its result is the 1-based number of the
// line set (so an append gives the new number of lines), or -1 on failure (no viewer any
// more, an index below -1 or above the number of lines). The list form does the same for
// each element with the same index and mode, lays out once at the end, and returns how
// many elements were set. The selection follows its line through inserts and replaces.
//
// Pictures. A cell's picture is a thumbnail whose longer side is 92 pixels, centred in
// the square, made from the line's picture file the first time the line's row is shown
// (not when the line is set: a list of 10,000 lines costs only the thumbnails on
// screen), and kept in the thumbnail cache on disk (ZELRbaThumbnailCache: its folder,
// naming and rules are described there). A line without a path, or whose file cannot be
// read, has a cell without a picture.
//
// Notifications, sent to the parent: the select notification after every click in the
// viewer (also beside every cell, which clears the selection) and on request; the
// activate notification after a double click (the edit gesture), once the selection is
// on the double-clicked line. A click on the highlight of the selected line counts as a
// click on that line.
//
// Keys: Left/Right the previous/next line, Up/Down the line a row above/below,
// PageUp/PageDown a viewer's height of rows, Home/End the first/last line; each move
// selects the line, scrolls it into view and sends the select notification, as a click
// on it would. Enter sends the activate notification for the selected line. Assistive
// technology sees a list named after the nearest title, the selected line as its value.
//
// Ownership. The list owns its two notification objects, the root representation with
// every cell and the highlight, and the manipulator. The viewer and the scroll bar are
// child dialog objects destroyed by the toolkit with the frame. When the viewer is
// destroyed first, the list lets go of everything drawn and later calls do nothing
// (SetLine then returns -1). Icon lists are not copyable.
#include "ZELRbaDlgComponent_export.h"

#include "ZEL2DKeyboardTarget.h"
#include "ZELDlgFrame.h"
#include "ZELEventSubscriber.h"
#include "ZELMetaClass.h"
#include "ZELString.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <vector>

class ZEL2DBagRep;
class ZEL2DManipulator;
class ZEL2DViewer;
class ZEL2DViewpoint;
class ZELCommand;
class ZELDlgListActivateNotification;
class ZELDlgListSelectNotification;
class ZELDlgScrollBar;
class ZELEventSubscriber;
class ZELGraphicWindow;
class ZELNotification;

// Mode of SetLine that replaces the line at the index instead of inserting before it.
constexpr unsigned long ZELRbaIconListReplace = 0x80;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaIconList : public ZELDlgFrame, private ZEL2DKeyboardTarget
{
    ZEL_DECLARE_META_CLASS(ZELRbaIconList)
public:
    // Cell pitch and margins of the grid.
    static constexpr int CellLeft = 5, CellTop = 5;
    static constexpr int ColumnPitch = 124, RowPitch = 134;
    static constexpr int CellSide = 94;

    // Parent dialog, name, width and height of the viewer in pixels, frame style.
    ZELRbaIconList(ZELDialog* parent, const ZELString& name, int width, int height, ZELUInt64 style);
    ~ZELRbaIconList() override;

    ZELRbaIconList(const ZELRbaIconList&) = delete;
    ZELRbaIconList& operator=(const ZELRbaIconList&) = delete;

    // See Lines above. `iconPath` empty: a cell without a picture.
    int SetLine(const ZELUnicodeString& label, ZELString& iconPath, int index, unsigned long mode);
    // -1 when either array is null or count is 0 or less.
    int SetLine(const ZELUnicodeString* labels, ZELString* iconPaths, int count, int index, unsigned long mode);

    // Scrolls so that row `line` (0 for the first row) is at the top, or as near as the
    // last scroll position allows. 1, or 0 when `line` is not a row or there is no viewer.
    int SetFirstLine(int line);

    int GetIconColumns() const { return _columns; }
    int GetIconRows() const;
    int GetLineCount() const { return static_cast<int>(_labels.size()); }

    // Selects line `index` and redraws; 1 when it is a line, 0 otherwise (the highlight is
    // then removed and the selection kept). With `notify` non-zero the select notification
    // is sent in both cases.
    int SetSelect(int index, int notify);
    // 1 and the selected line in `index`, or 0 (index untouched) when none is selected.
    int GetSelect(int& index);
    void ClearSelect(int notify);

    ZELNotification* GetListSelectNotification() const;
    ZELNotification* GetListActivateNotification() const;

    ZEL2DViewer* GetViewer() const { return _viewer; }
    ZELDlgScrollBar* GetScrollBar() const { return _scrollBar; }
    // The cell of line `index` (a child of the root representation), or null.
    ZEL2DBagRep* GetIcon(int index) const;
    ZEL2DBagRep* GetHighlight() const { return _highlightRep; }
    // True once the picture of line `index` has been looked for (its row was shown).
    bool IsPictureLoaded(int index) const;

protected:
    // The scroll bar is read under the list's name.
    void TitleChanged() override;

private:
    void ActivateCB(ZELCommand* command, ZELNotification* notification, void* data);
    void EditCB(ZELCommand* command, ZELNotification* notification, void* data);
    void ScrollBarModifiedCB(ZELCommand* command, ZELNotification* notification, void* data);
    void ViewerDestroyedCB(const char* event, void* publisher, ZELNotification* notification, void* data,
                           long callback);
    void ViewpointModifiedCB(const char* event, void* publisher, ZELNotification* notification, void* data,
                             long callback);
    void WindowResizedCB(const char* event, void* publisher, ZELNotification* notification, void* data,
                         long callback);

    bool KeyPress(const ZEL2DKeyEvent& event) override;
    ZEL2DAccessibleDescription Describe() const override;
    // Scrolls so that the row of `index` is in view.
    void ScrollIntoView(int index);
    void UpdateLayout();
    void UpdateSelection(ZELNotification* notification);
    // The cell of one line: frame and label; its picture comes with ShowVisiblePictures.
    ZEL2DBagRep* CreateIcon(const ZELString& iconPath, const ZELUnicodeString& label);
    ZEL2DBagRep* CreateHighlight(int& index);

    // Adds the picture to every cell of the rows the view shows that has none yet.
    void ShowVisiblePictures();
    void AddPicture(int index);
    void PlaceIcon(int index);
    void RemoveHighlight();
    // Scroll position and view brought to `position` (clamped), the view without
    // announcing itself to ViewpointModifiedCB.
    void ScrollTo(int position);
    void Reframe(double top);
    int GetContentHeight() const;
    int GetLastScrollPosition() const;
    void ForgetViewerParts();
    void RemoveViewerCallbacks();

    ZELDlgListSelectNotification* _selectNotification = nullptr;
    ZELDlgListActivateNotification* _activateNotification = nullptr;
    ZEL2DViewer* _viewer = nullptr;
    ZELDlgScrollBar* _scrollBar = nullptr;
    std::vector<ZELUnicodeString> _labels;
    int _columns = 2;
    ZEL2DBagRep* _rootRep = nullptr;
    ZEL2DManipulator* _manipulator = nullptr;
    ZEL2DBagRep* _highlightRep = nullptr;
    int _selected = -1;
    bool _reframing = false;
    bool _batch = false;

    // Per line, in line order: the picture file, and whether its picture was looked for.
    std::vector<ZELString> _paths;
    std::vector<bool> _pictureLoaded;
    // The publishers subscribed to, kept to unsubscribe (they live as long as the viewer).
    ZEL2DViewpoint* _viewpoint = nullptr;
    ZELGraphicWindow* _support = nullptr;
};
