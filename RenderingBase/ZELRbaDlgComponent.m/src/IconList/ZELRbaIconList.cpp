#include "ZELRbaIconList.h"
#include "ZELRbaThumbnailCache.h"
#include "../Common/ZELRbaAccessibleName.h"

#include "ZEL2DAnnotationTextGP.h"
#include "ZEL2DBagRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DImagePixelRep.h"
#include "ZEL2DManipulator.h"
#include "ZEL2DQuadStripGP.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DTextLayout.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZEL3x3Matrix.h"
#include "ZELDlgListActivateNotification.h"
#include "ZELDlgListSelectNotification.h"
#include "ZELDlgScrollBar.h"
#include "ZELGraphicAttributeSet.h"
#include "ZELGraphicWindow.h"
#include "ZELManipulator.h"
#include "ZELManipulatorNotification.h"
#include "ZELPixelImage.h"
#include "ZELRepPath.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame's own meta-object: the dialog toolkit's classes carry none, so it is known by
// name, as the base of the list's.
struct FrameMetaClass
{
    static const ZELMetaClass* MetaObject()
    {
        if (const ZELMetaClass* known = QueryMetaObject("ZELDlgFrame"); known && known->IsDefined())
            return known;
        return fct_RetrieveMetaObject("ZELDlgFrame", ZELMetaClassTypeImplementation, nullptr, "ZELNull",
                                      "RenderingBase", sizeof(ZELDlgFrame));
    }
};

constexpr ZELUInt64 kViewerStyle = 0xC0000;
constexpr int kViewerFlags = 0xA0;
constexpr ZELUInt64 kScrollBarStyle = ZELDlgScrVertical;
constexpr unsigned long kAttachBoth = 1, kAttachFill = 4, kAttachSide = 3;

// Cell contents (cell coordinates, the cell hanging below its origin).
constexpr int kLabelAnchorTopCentre = 7;
constexpr float kLabelHeight = 15.0f;
constexpr float kLabelCentre = 47.0f, kLabelTop = -97.0f, kLabelBoxBottom = -112.0f;
constexpr float kBandTop = -98.0f, kBandBottom = -113.0f;
constexpr int kFrameRed = 212, kFrameGreen = 208, kFrameBlue = 200;
constexpr int kHighlightRed = 10, kHighlightGreen = 36, kHighlightBlue = 106;
// How far a row reaches below its cell origin: the bottom of the highlight's label band.
constexpr int kRowDepth = 113;

// A label is written at most kLabelText wide, shortened in its middle when it is wider:
// the room of a cell's label is the picture square and 5 pixels either side, the margin of
// the first column (its labels end at the viewer's edge, and 20 pixels stay free between
// the labels of neighbouring columns), less the 2 pixels either side by which the
// highlight's band reaches beyond the text. Cells measure their labels when they are first
// drawn (a list of 10,000 lines measures only those on screen); the highlight measures its
// own, with the same font and rule, so that its band covers the text drawn. The line keeps
// its full label (the value assistive technology reads for the selected line).
constexpr double kLabelRoom = 94.0 + 2 * 5.0;
constexpr double kBandPadding = 2.0;
constexpr double kLabelText = kLabelRoom - 2 * kBandPadding;

// The width of the highlight's band under `label`: the text drawn and its padding.
float BandWidth(const ZELUnicodeString& label)
{
    const int size = static_cast<int>(kLabelHeight);
    const QString drawn = ZEL2DTextLayout(label).Elided(size, kLabelText);
    if (drawn.isEmpty())
        return 0.0f;
    double advance, ascent, descent;
    ZEL2DTextLayout(ZELUnicodeString(drawn.toStdString())).Measure(size, advance, ascent, descent);
    return static_cast<float>(std::ceil(advance) + 2 * kBandPadding);
}

ZELMathVector2Df CellOrigin(int index, int columns)
{
    const int c = index % columns, r = index / columns;
    return ZELMathVector2Df(static_cast<float>(ZELRbaIconList::CellLeft + ZELRbaIconList::ColumnPitch * c),
                            static_cast<float>(-ZELRbaIconList::CellTop - ZELRbaIconList::RowPitch * r));
}

// A label of a cell (`width` 0: the room of any label) or of the highlight (`width` its
// band's), its bounding box as wide.
ZEL2DCustomRep* MakeLabel(const ZELUnicodeString& label, const ZELGraphicAttributeSet& attributes, float width)
{
    auto* text = new ZEL2DAnnotationTextGP(ZELMathPoint2Df(kLabelCentre, kLabelTop), label, kLabelAnchorTopCentre,
                                           kLabelHeight, 0);
    text->SetMaxWidth(kLabelText);
    auto* rep = new ZEL2DCustomRep(text, attributes);
    const double half = (width > 0.0f ? width : kLabelRoom) * 0.5;
    rep->SetBoundingElement(ZEL2DBoundingBox(kLabelCentre - half, kLabelCentre + half, kLabelBoxBottom, kLabelTop));
    return rep;
}

} // namespace

ZEL_IMPLEMENT_META_CLASS(ZELRbaIconList, FrameMetaClass)

ZELRbaIconList::ZELRbaIconList(ZELDialog* parent, const ZELString& name, int width, int height, ZELUInt64 style)
    : ZELDlgFrame(parent, name, style)
{
    _selectNotification = new ZELDlgListSelectNotification();
    _activateNotification = new ZELDlgListActivateNotification();

    _viewer = new ZEL2DViewer(this, "viewer", kViewerStyle, width, height, kViewerFlags);
    _viewer->SetBackgroundColor(255.0f, 255.0f, 255.0f, 1);

    AddCallback(_viewer, ZELViewer::VIEWER_DESTROYED(), &ZELRbaIconList::ViewerDestroyedCB, nullptr);
    _viewpoint = _viewer->GetMain2DViewpoint();
    if (_viewpoint)
        AddCallback(_viewpoint, ZELViewpoint::VIEWPOINT_MODIFIED(), &ZELRbaIconList::ViewpointModifiedCB, nullptr);
    _support = _viewer->GetSupport();
    if (_support)
        AddCallback(_support, ZELGraphicWindow::GRAPHICWINDOW_RESIZE(), &ZELRbaIconList::WindowResizedCB, nullptr);

    _scrollBar = new ZELDlgScrollBar(this, "scrollbar", kScrollBarStyle);
    _scrollBar->SetAccessibleName(ZELRbaAccessibleName(this));
    _scrollBar->SetVisibility(ZELDlgHidden);
    AddAnalyseNotificationCB(_scrollBar, _scrollBar->GetScrollBarModifyNotification(),
                             &ZELRbaIconList::ScrollBarModifiedCB, nullptr);
    AddAnalyseNotificationCB(_scrollBar, _scrollBar->GetScrollBarDragNotification(),
                             &ZELRbaIconList::ScrollBarModifiedCB, nullptr);

    SetHorizontalAttachment(1, kAttachBoth, _viewer, _scrollBar, nullptr);
    SetHorizontalAttachment(2, kAttachFill, _viewer, _scrollBar, nullptr);
    SetVerticalAttachment(1, kAttachBoth, _viewer, nullptr);
    SetVerticalAttachment(2, kAttachFill, _viewer, nullptr);
    SetVerticalAttachment(3, kAttachSide, _scrollBar, nullptr);

    _rootRep = new ZEL2DBagRep();
    _viewer->AddRep(_rootRep);

    _manipulator = new ZEL2DManipulator(this, "manipulator", _rootRep, ZEL2DManipulator::Fixed, 0);
    AddAnalyseNotificationCB(_manipulator, ZELManipulator::GetZELActivate(), &ZELRbaIconList::ActivateCB, nullptr);
    AddAnalyseNotificationCB(_manipulator, ZELManipulator::GetZELEdit(), &ZELRbaIconList::EditCB, nullptr);
    ListenToKeysOf(_viewer);

    Reframe(0);

    _scrollBar->SetScrollRange(0, 0);
    _scrollBar->SetScrollBoxSize(height);
    _scrollBar->SetScrollPos(0, 0);
}

ZELRbaIconList::~ZELRbaIconList()
{
    if (_selectNotification) {
        _selectNotification->Release();
        _selectNotification = nullptr;
    }
    if (_activateNotification) {
        _activateNotification->Release();
        _activateNotification = nullptr;
    }
    ForgetViewerParts();
    // Every subscription on the viewer goes, the viewer-destroyed one included: the viewer
    // outlives this body (the frame destroys it) and must not call back into a dead list.
    RemoveViewerCallbacks();
    _viewer = nullptr;
    _scrollBar = nullptr;
}

void ZELRbaIconList::ForgetViewerParts()
{
    if (_manipulator) {
        RemoveAllAnalyseNotificationCB(_manipulator);
        _manipulator->SetFather(nullptr);
        _manipulator->Destroy();
        _manipulator = nullptr;
    }
    if (_rootRep) {
        _rootRep->Destroy();
        _rootRep = nullptr;
    }
    _highlightRep = nullptr;
}

void ZELRbaIconList::RemoveViewerCallbacks()
{
    if (!_viewer)
        return;
    RemoveCallbacksOn(_viewer, ZELViewer::VIEWER_DESTROYED());
    if (_viewpoint)
        RemoveCallbacksOn(_viewpoint, ZELViewpoint::VIEWPOINT_MODIFIED());
    if (_support)
        RemoveCallbacksOn(_support, ZELGraphicWindow::GRAPHICWINDOW_RESIZE());
    _viewpoint = nullptr;
    _support = nullptr;
}

void ZELRbaIconList::ViewerDestroyedCB(const char*, void*, ZELNotification*, void*, long)
{
    ForgetViewerParts();
    RemoveViewerCallbacks();
    _viewer = nullptr;
}

ZELNotification* ZELRbaIconList::GetListSelectNotification() const { return _selectNotification; }
ZELNotification* ZELRbaIconList::GetListActivateNotification() const { return _activateNotification; }

ZEL2DBagRep* ZELRbaIconList::GetIcon(int index) const
{
    if (!_rootRep || index < 0 || index >= GetLineCount())
        return nullptr;
    return static_cast<ZEL2DBagRep*>(_rootRep->GetChild(index));
}

bool ZELRbaIconList::IsPictureLoaded(int index) const
{
    return index >= 0 && index < GetLineCount() && _pictureLoaded[index];
}

int ZELRbaIconList::GetIconRows() const
{
    const float quotient = static_cast<float>(GetLineCount()) / static_cast<float>(_columns);
    return static_cast<int>(std::ceil(static_cast<double>(quotient)));
}

int ZELRbaIconList::GetContentHeight() const
{
    const int rows = GetIconRows();
    return rows == 0 ? 0 : CellTop + RowPitch * rows;
}

int ZELRbaIconList::GetLastScrollPosition() const
{
    int minimum = 0, maximum = 0;
    _scrollBar->GetScrollRange(minimum, maximum);
    return std::max(0, maximum - _scrollBar->GetScrollBoxSize());
}

// ---- Lines ----

void ZELRbaIconList::PlaceIcon(int index)
{
    if (ZEL2DBagRep* icon = GetIcon(index))
        icon->SetMatrix(ZEL3x3Matrix(CellOrigin(index, _columns)));
}

int ZELRbaIconList::SetLine(const ZELUnicodeString& label, ZELString& iconPath, int index, unsigned long mode)
{
    if (!_rootRep)
        return -1;
    const int n = GetLineCount();
    int result = -1;
    if (index >= -1 && index <= n) {
        ZEL2DBagRep* icon = CreateIcon(iconPath, label);
        if (icon) {
            const bool append = index == -1 || index == n;
            const int at = append ? n : index;
            if (append || mode != ZELRbaIconListReplace) {
                // Line icons are the first n children, the highlight after them.
                _rootRep->AddChild(icon, at);
                _labels.insert(_labels.begin() + at, label);
                _paths.insert(_paths.begin() + at, iconPath);
                _pictureLoaded.insert(_pictureLoaded.begin() + at, false);
                for (int i = at; i <= n; ++i)
                    PlaceIcon(i);
                result = append ? n + 1 : at + 1;
                // The selection stays on its line, which moved one on.
                if (!append && _selected >= at && _selected < n)
                    SetSelect(_selected + 1, 0);
            } else {
                ZEL2DBagRep* old = GetIcon(at);
                _rootRep->RemoveChild(old);
                old->Destroy();
                _rootRep->AddChild(icon, at);
                _labels[at] = label;
                _paths[at] = iconPath;
                _pictureLoaded[at] = false;
                PlaceIcon(at);
                result = at + 1;
                // The highlight shows the line's label: the new one.
                if (_selected == at)
                    SetSelect(_selected, 0);
            }
        }
    }
    if (!_batch) {
        UpdateLayout();
        if (_viewer)
            _viewer->Draw();
    }
    return result;
}

int ZELRbaIconList::SetLine(const ZELUnicodeString* labels, ZELString* iconPaths, int count, int index,
                            unsigned long mode)
{
    if (!labels || !iconPaths || count <= 0)
        return -1;
    _batch = true;
    int set = 0;
    for (int k = 0; k < count; ++k)
        if (SetLine(labels[k], iconPaths[k], index, mode) > 0)
            ++set;
    _batch = false;
    if (set != 0) {
        UpdateLayout();
        if (_viewer)
            _viewer->Draw();
    }
    return set;
}

// ---- Layout and scrolling ----

void ZELRbaIconList::UpdateLayout()
{
    if (!_rootRep)
        return;
    int gw = 0, gh = 0;
    _viewer->GetGraphicSize(gw, gh);
    // At least one column, however narrow the viewer: a cell that does not fit is cut
    // at the right edge rather than the list failing.
    const int columns = std::max(1, static_cast<int>((static_cast<float>(gw) - 5.0f + 30.0f) / 124.0f));
    const bool reflow = columns != _columns;
    if (reflow) {
        _columns = columns;
        for (int i = 0; i < GetLineCount(); ++i)
            PlaceIcon(i);
        if (_selected >= 0)
            SetSelect(_selected, 0);
    }

    const int rows = GetIconRows();
    if (rows == 0) {
        _scrollBar->SetScrollRange(0, 0);
        _scrollBar->SetScrollBoxSize(gh);
        _scrollBar->SetVisibility(ZELDlgHidden);
        ScrollTo(0);
        return;
    }
    const int content = GetContentHeight();
    const int kept = reflow ? 0 : _scrollBar->GetScrollPos();
    _scrollBar->SetScrollRange(0, content);
    _scrollBar->SetScrollBoxSize(gh);
    _scrollBar->SetVisibility(content > gh ? ZELDlgShowRaised : ZELDlgHidden);
    ScrollTo(kept);
}

void ZELRbaIconList::ScrollTo(int position)
{
    if (!_viewer)
        return;
    const int p = std::clamp(position, 0, GetLastScrollPosition());
    _scrollBar->SetScrollPos(p, 0);
    _reframing = true;
    Reframe(-p);
    _reframing = false;
    ShowVisiblePictures();
}

void ZELRbaIconList::Reframe(double top)
{
    // Exactly one model unit per pixel, the top pixel row at `top`: the cells are drawn
    // at their pixel sizes and a scroll position is a number of pixels.
    int gw = 0, gh = 0;
    _viewer->GetGraphicSize(gw, gh);
    _viewer->ReframeOn(0, gw - 1, top - (gh - 1), top);
}

void ZELRbaIconList::ScrollBarModifiedCB(ZELCommand*, ZELNotification*, void*)
{
    if (!_viewer || _scrollBar->GetScrollBoxSize() == 0)
        return;
    ScrollTo(_scrollBar->GetScrollPos());
    _viewer->Draw();
}

void ZELRbaIconList::ViewpointModifiedCB(const char*, void*, ZELNotification*, void*, long)
{
    if (_reframing || !_viewer || GetLineCount() == 0 || _scrollBar->GetScrollBoxSize() == 0)
        return;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    _viewer->GetViewport(x0, x1, y0, y1);
    // The view's top edge lies `position` units below the top of the grid.
    const long long wanted = std::llround(std::clamp(-y1, -1e9, 1e9));
    const int last = GetLastScrollPosition();
    if (wanted < 0 || wanted > last) {
        ScrollTo(static_cast<int>(std::clamp<long long>(wanted, 0, last)));
        return;
    }
    _scrollBar->SetScrollPos(static_cast<int>(wanted), 0);
    ShowVisiblePictures();
}

void ZELRbaIconList::WindowResizedCB(const char*, void*, ZELNotification*, void*, long)
{
    UpdateLayout();
    if (_viewer)
        _viewer->Draw();
}

int ZELRbaIconList::SetFirstLine(int line)
{
    if (!_viewer || line < 0 || line >= GetIconRows())
        return 0;
    // The row's top margin comes with it, as the first row's does at the top of the grid.
    Reframe(-static_cast<double>(RowPitch) * line);
    _viewer->Draw();
    return 1;
}

// ---- Pictures ----

void ZELRbaIconList::ShowVisiblePictures()
{
    if (!_viewer || !_rootRep || GetLineCount() == 0)
        return;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    _viewer->GetViewport(x0, x1, y0, y1);
    // Row r spans y from -5 - 134 r (its top) down to -5 - 134 r - 113.
    const double firstRow = std::ceil((-CellTop - kRowDepth - y1) / RowPitch);
    const double lastRow = std::floor((-CellTop - y0) / RowPitch);
    const int rows = GetIconRows();
    const int first = static_cast<int>(std::clamp(firstRow, 0.0, double(rows)));
    const int last = static_cast<int>(std::clamp(lastRow, -1.0, double(rows - 1)));
    const int end = std::min(GetLineCount(), (last + 1) * _columns);
    for (int i = first * _columns; i < end; ++i)
        if (!_pictureLoaded[i])
            AddPicture(i);
}

void ZELRbaIconList::AddPicture(int index)
{
    _pictureLoaded[index] = true;
    if (_paths[index].IsEmpty())
        return;
    ZELPixelImage* picture = ZELRbaThumbnailCache::Get().GetThumbnail(_paths[index]);
    if (!picture)
        return;
    int w = 0, h = 0;
    picture->GetSize(w, h);
    const float x = static_cast<float>((CellSide - w) * 0.5);
    const float y = static_cast<float>(-h - (CellSide - h) * 0.5);
    picture->SetXPixelSize(1.0f);
    picture->SetYPixelSize(1.0f);
    auto* rep = new ZEL2DImagePixelRep(ZELMathPoint2Df(x, y), picture, 1, 0, 0, 0);
    // First in the cell, so that the frame is drawn over the picture's border.
    GetIcon(index)->AddChild(rep, 0);
    picture->Release();
}

ZEL2DBagRep* ZELRbaIconList::CreateIcon(const ZELString&, const ZELUnicodeString& label)
{
    auto* cell = new ZEL2DBagRep();
    auto* frame = new ZEL2DRectangleGP(ZELMathPoint2Df(0.0f, -94.0f), ZELMathPoint2Df(93.0f, -1.0f),
                                       ZEL2DRectangleGP::Outline);
    cell->AddChild(new ZEL2DCustomRep(frame, ZELGraphicAttributeSet(kFrameRed, kFrameGreen, kFrameBlue, 255, 1)));
    cell->AddChild(MakeLabel(label, ZELGraphicAttributeSet(), 0.0f));
    // All a cell ever draws (its picture is centred in the square) is inside the square and
    // the room of its label: the viewer skips the cells off screen by this box alone, so
    // one rendering of a list of 10,000 lines does not measure every cell's contents.
    const double half = kLabelRoom * 0.5;
    cell->SetDrawExtent(ZEL2DBoundingBox(std::min(0.0, kLabelCentre - half), std::max(double(CellSide), kLabelCentre + half),
                                         kLabelBoxBottom, 0.0));
    return cell;
}

ZEL2DBagRep* ZELRbaIconList::CreateHighlight(int& index)
{
    if (index < 0 || index >= GetLineCount())
        return nullptr;
    const ZELUnicodeString& label = _labels[index];
    const float w = BandWidth(label);
    auto* highlight = new ZEL2DBagRep();
    auto* ring = new ZEL2DCustomRep();
    highlight->AddChild(ring);
    const ZELGraphicAttributeSet blue(kHighlightRed, kHighlightGreen, kHighlightBlue, 255);
    const float r = kHighlightRed / 255.0f, g = kHighlightGreen / 255.0f, b = kHighlightBlue / 255.0f;
    const float colors[12] = {r, g, b, r, g, b, r, g, b, r, g, b};
    const float bandLeft = static_cast<float>(kLabelCentre - w * 0.5);
    const float quads[5][4] = {
        {-1, 95, -2, 1},                           // top bar: x0, x1, y0, y1
        {-1, 95, -95, -92},                        // bottom bar
        {-1, 2, -95, 1},                           // left bar
        {92, 95, -95, 1},                          // right bar
        {bandLeft, bandLeft + w, kBandBottom, kBandTop}, // label band
    };
    for (const auto& q : quads) {
        const ZELMathPoint2Df points[4] = {{q[0], q[2]}, {q[0], q[3]}, {q[1], q[2]}, {q[1], q[3]}};
        ring->AddGP(new ZEL2DQuadStripGP(points, 4, colors, ZEL2DQuadStripGP::RGB), blue);
    }
    highlight->AddChild(MakeLabel(label, ZELGraphicAttributeSet(255, 255, 255, 255), w));
    return highlight;
}

// ---- Selection ----

void ZELRbaIconList::RemoveHighlight()
{
    if (!_highlightRep)
        return;
    if (_rootRep)
        _rootRep->RemoveChild(_highlightRep);
    _highlightRep->Destroy();
    _highlightRep = nullptr;
}

int ZELRbaIconList::SetSelect(int index, int notify)
{
    RemoveHighlight();
    int result = 0;
    if (index >= 0 && index < GetLineCount() && _rootRep) {
        _selected = index;
        _highlightRep = CreateHighlight(index);
        if (_highlightRep) {
            _highlightRep->SetMatrix(ZEL3x3Matrix(CellOrigin(index, _columns)));
            _rootRep->AddChild(_highlightRep);
        }
        _viewer->Draw();
        result = 1;
    }
    if (notify)
        SendNotification(GetFather(), _selectNotification);
    return result;
}

int ZELRbaIconList::GetSelect(int& index)
{
    if (_selected < 0 || _selected >= GetLineCount())
        return 0;
    index = _selected;
    return 1;
}

void ZELRbaIconList::ClearSelect(int notify)
{
    _selected = -1;
    if (_highlightRep) {
        RemoveHighlight();
        if (_viewer)
            _viewer->Draw();
    }
    if (notify)
        SendNotification(GetFather(), _selectNotification);
}

void ZELRbaIconList::UpdateSelection(ZELNotification* notification)
{
    if (!notification || !_rootRep)
        return;
    if (notification->IsAKindOf(ZELManipulatorNotification::ClassName())) {
        const ZELRepPath* path = static_cast<ZELManipulatorNotification*>(notification)->GetPickPath();
        if (path && path->GetSize() > 2) {
            ZELRep* picked = (*path)[1];
            if (picked && picked == _highlightRep && _selected >= 0) {
                SetSelect(_selected, 0);
                return;
            }
            const int line = picked ? _rootRep->GetChildIndex(static_cast<ZEL2DRep*>(picked)) : -1;
            if (line >= 0 && line < GetLineCount()) {
                SetSelect(line, 0);
                return;
            }
        }
    }
    _selected = -1;
    if (_highlightRep) {
        RemoveHighlight();
        _viewer->Draw();
    }
}

void ZELRbaIconList::ScrollIntoView(int index)
{
    if (!_viewer || _columns < 1)
        return;
    int gw = 0, gh = 0;
    _viewer->GetGraphicSize(gw, gh);
    const int top = (index / _columns) * RowPitch;
    const int bottom = top + RowPitch + CellTop;
    const int position = _scrollBar->GetScrollPos();
    if (top < position)
        ScrollTo(top);
    else if (bottom > position + gh)
        ScrollTo(bottom - gh);
}

bool ZELRbaIconList::KeyPress(const ZEL2DKeyEvent& event)
{
    using Key = ZEL2DKeyEvent::Key;
    const int count = GetLineCount();
    if (!_rootRep || count == 0)
        return false;
    if (event.key == Key::Enter) {
        if (_selected < 0)
            return false;
        SendNotification(GetFather(), _activateNotification);
        return true;
    }
    int gw = 0, gh = 0;
    _viewer->GetGraphicSize(gw, gh);
    const int pageRows = std::max(1, gh / RowPitch);
    const int current = _selected;
    int target = current;
    switch (event.key) {
    case Key::Left: target = current - 1; break;
    case Key::Right: target = current + 1; break;
    case Key::Up: target = current - _columns; break;
    case Key::Down: target = current + _columns; break;
    case Key::PageUp: target = current - pageRows * _columns; break;
    case Key::PageDown: target = current + pageRows * _columns; break;
    case Key::Home: target = 0; break;
    case Key::End: target = count - 1; break;
    default: return false;
    }
    // Without a selection every move starts at the first line.
    if (current < 0)
        target = event.key == Key::End ? count - 1 : 0;
    target = std::clamp(target, 0, count - 1);
    if (target == current)
        return true;
    ScrollIntoView(target);
    SetSelect(target, 0);
    AnnounceValueChange();
    SendNotification(GetFather(), _selectNotification); // may destroy the list
    return true;
}

void ZELRbaIconList::TitleChanged()
{
    ZELDlgFrame::TitleChanged();
    if (_scrollBar)
        _scrollBar->SetAccessibleName(ZELRbaAccessibleName(this));
}

ZEL2DAccessibleDescription ZELRbaIconList::Describe() const
{
    ZEL2DAccessibleDescription d;
    d.role = ZEL2DAccessibleDescription::Role::List;
    d.name = ZELRbaAccessibleName(this);
    if (_selected >= 0 && _selected < GetLineCount())
        d.valueText = _labels[static_cast<size_t>(_selected)].ConvertToUtf8();
    return d;
}

void ZELRbaIconList::ActivateCB(ZELCommand*, ZELNotification* notification, void*)
{
    UpdateSelection(notification);
    SendNotification(GetFather(), _selectNotification);
}

void ZELRbaIconList::EditCB(ZELCommand*, ZELNotification* notification, void*)
{
    UpdateSelection(notification);
    SendNotification(GetFather(), _activateNotification);
}
