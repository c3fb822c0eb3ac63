/*
 * Keeps a two-valued state and a Qt check box in step, with the state leading and the box redrawn
 * from it. A program's change enters through SetState, a user's through the box's clicked signal
 * and UserToggled. Both store the state and redraw before they notify the father, so a listener
 * already reads the new value.
 */
#include "ZELDlgCheckButton.h"
#include "ZELDlgChkBModifyNotification.h"
#include "ZELDlgLog.h"
#include "ZELDlgUserActionScope.h"
#include "ZELDlgUserInput.h"

#include <QCheckBox>
#include <QSignalBlocker>

ZELDlgCheckButton::ZELDlgCheckButton(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style),
      _modifyNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgChkBModifyNotification))
{
    auto* box = new QCheckBox(GetViewParent());
    // Qt emits clicked for a press but not for setChecked, so a state set by program does not come
    // back as a user's action.
    QObject::connect(box, &QCheckBox::clicked, GetSignalContext(), [this] {
        ZELDlgUserActionScope scope;
        UserToggled();
    });
    SetView(box);
}

ZELDlgCheckButton::~ZELDlgCheckButton() = default;

QCheckBox* ZELDlgCheckButton::GetCheckBox() const
{
    return static_cast<QCheckBox*>(GetView());
}

const char* ZELDlgCheckButton::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgCheckButton" : ZELDlgControl::GetResourceFilename(level - 1);
}

void ZELDlgCheckButton::TitleChanged()
{
    if (!GetView())
        return;
    GetCheckBox()->setText(QString::fromUtf8(GetTitle().c_str()));
}

HRESULT ZELDlgCheckButton::SetState(unsigned long state, int notify)
{
    if (state != ZELDlgChkChecked && state != ZELDlgChkUnchecked) {
        qCWarning(ZELDlgLog, "%s: check state 0x%lx refused", GetName().c_str(), state);
        return E_INVALIDARG;
    }
    if (state == _state)
        return S_FALSE;
    _state = state;
    ShowState();
    if (notify)
        SendNotification(GetFather(), _modifyNotification.get());
    return S_OK;
}

void ZELDlgCheckButton::ShowState()
{
    QSignalBlocker block(GetCheckBox());
    GetCheckBox()->setChecked(_state == ZELDlgChkChecked);
}

void ZELDlgCheckButton::UserToggled()
{
    // Qt has flipped the box by now, so a refused click must be undone on screen.
    if (!AcceptsUserInput()) {
        ShowState();
        return;
    }
    _state = _state == ZELDlgChkChecked ? ZELDlgChkUnchecked : ZELDlgChkChecked;
    // Qt toggled its box already; say it again so that view and state cannot drift.
    ShowState();
    SendNotification(GetFather(), _modifyNotification.get());
}

bool ZELDlgCheckButton::SimulateUserPress()
{
    // A listener may destroy this button during the click; the token is tested first so that
    // _state is then not read.
    std::shared_ptr<bool> alive = GetAliveToken();
    const unsigned long before = _state;
    ZELDlgUserInput::ClickIndicator(GetCheckBox(), QStyle::SE_CheckBoxIndicator);
    return !*alive || _state != before;
}
