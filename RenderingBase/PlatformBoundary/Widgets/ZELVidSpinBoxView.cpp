#include "ZELVidSpinBoxView.h"
#include "ZELVidCtlAbstractSpinBox.h"
#include "ZELVidViewImpl.h"

#include <QLineEdit>
#include <QSignalBlocker>

ZELVidSpinBoxView::ZELVidSpinBoxView(ZELVidCtlAbstractSpinBox* host) : ZELVidView<QAbstractSpinBox>(host)
{
    _stylePalette = palette();
    // Numbers stand at the right of the field, as in the toolkit's spinner.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Return and leaving the field both end an edit here.
    QObject::connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        ZELVidUserActionScope scope;
        if (ZELVidCtlAbstractSpinBox* box = SpinBox())
            box->UserCommit(lineEdit()->text());
    });
}

ZELVidCtlAbstractSpinBox* ZELVidSpinBoxView::SpinBox() const
{
    return static_cast<ZELVidCtlAbstractSpinBox*>(Host());
}

void ZELVidSpinBoxView::ShowText(const QString& text)
{
    const QSignalBlocker blockView(this);
    const QSignalBlocker blockEdit(lineEdit());
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    // The arrows' states follow the value.
    update();
}

QString ZELVidSpinBoxView::GetShownText() const
{
    return lineEdit()->text();
}

void ZELVidSpinBoxView::stepBy(int steps)
{
    ZELVidUserActionScope scope;
    if (ZELVidCtlAbstractSpinBox* box = SpinBox())
        box->StepByUser(steps);
}

QValidator::State ZELVidSpinBoxView::validate(QString& input, int&) const
{
    ZELVidCtlAbstractSpinBox* box = SpinBox();
    if (!box)
        return QValidator::Intermediate;
    // Anything made of number characters may still become a number: whether it is one
    // is decided when the text is committed.
    return box->IsAcceptable(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void ZELVidSpinBoxView::fixup(QString& input) const
{
    if (ZELVidCtlAbstractSpinBox* box = SpinBox())
        input = QString::fromUtf8(box->GetText().c_str());
}

QAbstractSpinBox::StepEnabled ZELVidSpinBoxView::stepEnabled() const
{
    ZELVidCtlAbstractSpinBox* box = SpinBox();
    if (!box || isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (box->CanStepUp())
        enabled |= StepUpEnabled;
    if (box->CanStepDown())
        enabled |= StepDownEnabled;
    return enabled;
}
