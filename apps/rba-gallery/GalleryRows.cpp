#include "GalleryRows.h"

#include "ZELDlgFrame.h"
#include "ZELDlgLabel.h"

#include <QGroupBox>
#include <QLabel>

#include <cstring>
#include <string>

GalleryRows::GalleryRows(ZELDialog* root, const char* name, const char* title, int gridRow,
                         unsigned long justification)
    : _frame(new ZELDlgFrame(root, name, 0))
{
    _frame->SetTitle(title);
    _frame->SetGridConstraints(gridRow, 0, 1, 1, justification);
    // A wider frame widens the control column, never the captions.
    _frame->SetGridColumnResizable(1, 1);
}

ZELDlgLabel* GalleryRows::AddCaption(const ZELString& labelName, const char* caption)
{
    auto* label = new ZELDlgLabel(_frame, labelName, 0);
    label->SetTitle(caption);
    // Filling its cell, the caption's fixed width is the column's greatest: a frame wider
    // than its rows leaves the room at the right, never between captions and controls.
    label->SetGridConstraints(_row, 0, 1, 1, ZELGRID_LEFT | ZELGRID_RIGHT);
    label->GetLabel()->setFixedWidth(CaptionWidth);
    label->GetLabel()->setWordWrap(true);
    return label;
}

void GalleryRows::Add(const char* caption, ZELDialog* control, unsigned long justification)
{
    ZELDlgLabel* label = AddCaption(control->GetName().str() + "Label", caption);
    // The caption labels its control: Qt names a standard control after the label whose
    // buddy it is (else after its group, which names no control). A caption with a "&"
    // would show it as a shortcut's mark then, so it labels nothing.
    if (QWidget* view = control->GetView(); view && !std::strchr(caption, '&'))
        label->GetLabel()->setBuddy(view);
    // Assistive technology names a drawn control after its title, else after its group's;
    // the caption beside it is the name a person reads, so an untitled control whose frame
    // shows no title takes it (invisibly).
    auto* frame = dynamic_cast<ZELDlgFrame*>(control);
    if (frame && frame->GetTitle().ConvertToUtf8().empty() && !qobject_cast<QGroupBox*>(frame->GetView())) {
        QString name = QString::fromUtf8(caption);
        frame->SetTitle(name.replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString());
    }
    control->SetGridConstraints(_row, 1, 1, 1, justification);
    ++_row;
}

ZELDlgFrame* GalleryRows::AddHolder(const char* caption, unsigned long justification)
{
    const std::string base = _frame->GetName().str() + std::to_string(_row);
    ZELDlgLabel* label = AddCaption(base + "Label", caption);
    auto* holder = new ZELDlgFrame(_frame, ZELString(base + "Holder"), ZELDlgFraNoFrame | ZELDlgFraNoTitle);
    if (!std::strchr(caption, '&'))
        label->GetLabel()->setBuddy(holder->GetView());
    holder->SetGridConstraints(_row, 1, 1, 1, justification);
    ++_row;
    return holder;
}
