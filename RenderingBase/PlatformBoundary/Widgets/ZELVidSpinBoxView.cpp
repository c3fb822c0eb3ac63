#include "ZELVidSpinBoxView.h"
#include "ZELVidCtlAbstractSpinBox.h"
#include "ZELVidViewImpl.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionSpinBox>

#include <vector>

namespace {

// The style keeps a field's drawn frame under its palette's key, and a widget given a palette
// of its own gets a key of its own: in a panel of coloured fields every field would be drawn
// anew, at several times the cost of the kept picture. Fields whose palettes hold the same
// colours draw with one shared copy, so they share the picture too.
QPalette SharedPalette(const QPalette& palette)
{
    constexpr std::size_t MaxShared = 16; // one per field colour in use; a few in any panel
    static std::vector<QPalette> shared;
    for (const QPalette& p : shared)
        if (p.isCopyOf(palette) || p == palette)
            return p;
    if (shared.size() == MaxShared)
        shared.erase(shared.begin());
    shared.push_back(palette);
    return palette;
}

} // namespace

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

void ZELVidSpinBoxView::initStyleOption(QStyleOptionSpinBox* option) const
{
    QAbstractSpinBox::initStyleOption(option);
    // Palettes compare equal whatever group they draw with: the field's own group stays.
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    option->palette = SharedPalette(option->palette);
    option->palette.setCurrentColorGroup(group);
}
