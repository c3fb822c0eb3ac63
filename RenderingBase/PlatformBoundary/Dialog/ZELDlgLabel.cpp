#include "ZELDlgLabel.h"

#include <QLabel>

ZELDlgLabel::ZELDlgLabel(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style)
{
    SetView(new QLabel(GetViewParent()));
}

ZELDlgLabel::~ZELDlgLabel() = default;

QLabel* ZELDlgLabel::GetLabel() const
{
    return static_cast<QLabel*>(GetView());
}

const char* ZELDlgLabel::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgLabel" : ZELDlgControl::GetResourceFilename(level - 1);
}

void ZELDlgLabel::TitleChanged()
{
    if (!GetView())
        return;
    // Plain text: a title from a catalog is never read as markup.
    GetLabel()->setTextFormat(Qt::PlainText);
    GetLabel()->setText(QString::fromUtf8(GetTitle().c_str()));
}
