#include "ZELDlgFrame.h"
#include "ZELDlgLog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

ZELDlgFrame::ZELDlgFrame(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDialog(parent, name, style)
{
    QWidget* view = nullptr;
    if (style & ZELDlgFraNoTitle) {
        auto* frame = new QFrame;
        frame->setFrameShape((style & ZELDlgFraNoFrame) ? QFrame::NoFrame : QFrame::StyledPanel);
        view = frame;
    } else {
        auto* box = new QGroupBox;
        box->setFlat((style & ZELDlgFraNoFrame) != 0);
        view = box;
    }
    _grid = new QGridLayout(view);
    if (style & ZELDlgFraNoFrame) {
        // An invisible container adds no room of its own around a composite's parts.
        _grid->setContentsMargins(0, 0, 0, 0);
        _grid->setSpacing(2);
    }
    _layout = std::make_unique<ZELDlgLayout>(_grid);
    SetView(view);
}

ZELDlgFrame::~ZELDlgFrame() = default;

HRESULT ZELDlgFrame::AttachList(ZELDlgTabulation axis, int tab, unsigned long attachment,
                                const std::vector<ZELDialog*>& controls)
{
    HRESULT rc = _layout->Attach(this, axis, tab, attachment, controls);
    if (SUCCEEDED(rc))
        Relayout();
    return rc;
}

HRESULT ZELDlgFrame::SetGridRowResizable(int row, int resizable)
{
    const HRESULT rc = _layout->SetRowResizable(row, resizable != 0);
    if (SUCCEEDED(rc))
        Relayout();
    return rc;
}

HRESULT ZELDlgFrame::SetGridColumnResizable(int column, int resizable)
{
    const HRESULT rc = _layout->SetColumnResizable(column, resizable != 0);
    if (SUCCEEDED(rc))
        Relayout();
    return rc;
}

bool ZELDlgFrame::GetChildCell(const ZELDialog* child, ZELDlgCell& cell) const
{
    return _layout->GetCell(child, cell);
}

const char* ZELDlgFrame::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgFrame" : ZELDialog::GetResourceFilename(level - 1);
}

void ZELDlgFrame::ChildLayoutChanged(ZELDialog*)
{
    Relayout();
}

void ZELDlgFrame::ChildRemoved(ZELDialog* child)
{
    _layout->Forget(child);
    if (child->GetView() && _grid)
        _grid->removeWidget(child->GetView());
}

void ZELDlgFrame::TitleChanged()
{
    ZELDialog::TitleChanged();
    if (auto* box = qobject_cast<QGroupBox*>(GetView()))
        box->setTitle(QString::fromUtf8(GetTitle().c_str()));
}

void ZELDlgFrame::Relayout()
{
    _layout->Apply(GetChildren());
}
