#include "ZELDlgFrame.h"
#include "ZELDlgLog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

ZELDlgFrame::ZELDlgFrame(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDialog(parent, name, style)
{
    MakeView(style);
}

ZELDlgFrame::ZELDlgFrame(ZELDialog* parent, const ZELString& name, ZELUInt64 style, PartInPlace)
    : ZELDialog(parent, name, style)
{
    BorrowView();
    if (BorrowsView())
        _layout = std::make_unique<ZELDlgLayout>(this, nullptr);
    else
        MakeView(style | ZELDlgFraNoFrame | ZELDlgFraNoTitle);
}

void ZELDlgFrame::MakeView(ZELUInt64 style)
{
    QWidget* view = nullptr;
    constexpr ZELUInt64 invisible = ZELDlgFraNoFrame | ZELDlgFraNoTitle;
    if ((style & invisible) == invisible) {
        // Draws nothing of its own: a plain widget, whose paint costs nothing (a borderless
        // QFrame still works out and draws its empty frame under every repainted child).
        view = new QWidget(GetViewParent());
    } else if (style & ZELDlgFraNoTitle) {
        auto* frame = new QFrame(GetViewParent());
        frame->setFrameShape((style & ZELDlgFraNoFrame) ? QFrame::NoFrame : QFrame::StyledPanel);
        view = frame;
    } else {
        auto* box = new QGroupBox(GetViewParent());
        box->setFlat((style & ZELDlgFraNoFrame) != 0);
        view = box;
    }
    _grid = new QGridLayout;
    ZELDlgLayout::Install(view, _grid);
    if (style & ZELDlgFraNoFrame) {
        // An invisible container adds no room of its own around a composite's parts.
        _grid->setContentsMargins(0, 0, 0, 0);
        _grid->setSpacing(2);
    }
    _layout = std::make_unique<ZELDlgLayout>(this, _grid);
    SetView(view);
}

ZELDlgFrame::~ZELDlgFrame()
{
    // The children go after the frame's own part: without a grid, none of their widgets
    // is searched for in it.
    _layout.reset();
    delete _grid;
    _grid = nullptr;
}

HRESULT ZELDlgFrame::AttachList(ZELDlgTabulation axis, int tab, unsigned long attachment,
                                const std::vector<ZELDialog*>& controls)
{
    return _layout->Attach(this, axis, tab, attachment, controls);
}

HRESULT ZELDlgFrame::SetGridRowResizable(int row, int resizable)
{
    return _layout->SetRowResizable(row, resizable != 0);
}

HRESULT ZELDlgFrame::SetGridColumnResizable(int column, int resizable)
{
    return _layout->SetColumnResizable(column, resizable != 0);
}

bool ZELDlgFrame::GetChildCell(const ZELDialog* child, ZELDlgCell& cell) const
{
    return _layout->GetCell(child, cell);
}

const char* ZELDlgFrame::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgFrame" : ZELDialog::GetResourceFilename(level - 1);
}

QGridLayout* ZELDlgFrame::GetGridLayout() const
{
    _layout->Update();
    return _grid;
}

void ZELDlgFrame::ChildLayoutChanged(ZELDialog* child)
{
    _layout->ChildChanged(child);
}

void ZELDlgFrame::ChildRemoved(ZELDialog* child)
{
    _layout->Forget(child);
}

void ZELDlgFrame::TitleChanged()
{
    // A frame showing its part in place draws nothing, its title neither: the widget and
    // its title are the part's.
    if (BorrowsView())
        return;
    ZELDialog::TitleChanged();
    if (auto* box = qobject_cast<QGroupBox*>(GetView()))
        box->setTitle(QString::fromUtf8(GetTitle().c_str()));
}
