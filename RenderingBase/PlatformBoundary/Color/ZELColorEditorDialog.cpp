#include "ZELColorEditorDialog.h"
#include "ZELDlgUserActionScope.h"

#include <QColor>
#include <QColorDialog>
#include <QGridLayout>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

ZELColorEditorDialog::ZELColorEditorDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgDialog(parent, name, style)
{
    _picker = new QColorDialog(GetChildContainer());
    // A widget inside our window rather than a window of its own, and never the
    // platform's native dialog, which could not be embedded.
    _picker->setWindowFlags(Qt::Widget);
    _picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    {
        const QSignalBlocker blocker(_picker);
        _picker->setCurrentColor(QColor::fromRgbF(_color[0], _color[1], _color[2]));
    }
    // The toolkit's layout places the dialog's children; the picker takes the row above
    // them.
    GetGridLayout()->addWidget(_picker, 0, 0, 1, -1);
    _picker->setVisible(true);
    // The listener of a pick may destroy the editor, and with it the picker, whose own code
    // goes on after the signal: inside the scope its window is deleted by the event loop.
    QObject::connect(_picker, &QColorDialog::currentColorChanged, GetSignalContext(), [this](const QColor& c) {
        ZELDlgUserActionScope scope;
        ViewColorChanged(c);
    });
}

ZELColorEditorDialog::~ZELColorEditorDialog()
{
    // The picker's widget goes with the window; no signal of it may reach us now.
    if (_picker)
        QObject::disconnect(_picker, nullptr, GetSignalContext(), nullptr);
}

void ZELColorEditorDialog::GetColor(float& red, float& green, float& blue) const
{
    red = _color[0];
    green = _color[1];
    blue = _color[2];
}

void ZELColorEditorDialog::SetColor(float red, float green, float blue)
{
    auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    _color[0] = unit(red);
    _color[1] = unit(green);
    _color[2] = unit(blue);
    const QSignalBlocker blocker(_picker);
    _picker->setCurrentColor(QColor::fromRgbF(_color[0], _color[1], _color[2]));
}

void ZELColorEditorDialog::ViewColorChanged(const QColor& color)
{
    if (!AcceptsUserInput())
        return;
    const float r = color.redF(), g = color.greenF(), b = color.blueF();
    if (r == _color[0] && g == _color[1] && b == _color[2])
        return;
    _color[0] = r;
    _color[1] = g;
    _color[2] = b;
    UserChoseColor();
}

bool ZELColorEditorDialog::SimulateUserChooseColor(float red, float green, float blue)
{
    if (std::isnan(red) || std::isnan(green) || std::isnan(blue))
        return false;
    std::shared_ptr<bool> alive = GetAliveToken();
    // What the colour dialog's own fields do when the user edits them: set its current
    // colour, which emits the same signal.
    _picker->setCurrentColor(
        QColor::fromRgbF(std::clamp(red, 0.0f, 1.0f), std::clamp(green, 0.0f, 1.0f), std::clamp(blue, 0.0f, 1.0f)));
    return *alive;
}
