/*
 * Keeps a radio button's state in _state and treats the QRadioButton as a display of it. SetState
 * and user clicks both store the new state, uncheck the siblings when it is the checked one,
 * refresh the widget through ShowState and leave any notification for last. The parent's child
 * list defines the group, so there is no separate group object to keep in step.
 */
#include "ZELDlgRadioButton.h"
#include "ZELDlgLog.h"
#include "ZELDlgRadBModifyNotification.h"
#include "ZELDlgRadioButtonAccessible.h"
#include "ZELDlgUserActionScope.h"
#include "ZELDlgUserInput.h"

#include <QRadioButton>
#include <QSignalBlocker>

ZELDlgRadioButton::ZELDlgRadioButton(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style),
      _modifyNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgRadBModifyNotification))
{
    ZELDlgRadioButtonAccessible::Install();
    auto* radio = new QRadioButton(GetViewParent());
    // The group is ours: Qt's own exclusivity would change siblings behind our back.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QRadioButton::clicked, GetSignalContext(), [this] {
        ZELDlgUserActionScope scope;
        UserClicked();
    });
    SetView(radio);
}

ZELDlgRadioButton::~ZELDlgRadioButton() = default;

QRadioButton* ZELDlgRadioButton::GetRadioButton() const
{
    return static_cast<QRadioButton*>(GetView());
}

const char* ZELDlgRadioButton::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgRadioButton" : ZELDlgControl::GetResourceFilename(level - 1);
}

void ZELDlgRadioButton::TitleChanged()
{
    if (!GetView())
        return;
    GetRadioButton()->setText(QString::fromUtf8(GetTitle().c_str()));
}

void ZELDlgRadioButton::ShowState()
{
    // setChecked emits toggled; the blocker keeps a state change made here from reaching listeners
    // of that signal.
    QSignalBlocker block(GetRadioButton());
    GetRadioButton()->setChecked(_state == ZELDlgChkChecked);
}

void ZELDlgRadioButton::UncheckSiblings()
{
    if (!GetParent())
        return;
    // No notification is sent in this loop, so no listener can alter the child list while it is
    // walked.
    for (ZELDialog* sibling : GetParent()->GetChildren()) {
        auto* radio = dynamic_cast<ZELDlgRadioButton*>(sibling);
        if (!radio || radio == this || radio->_state == ZELDlgChkUnchecked)
            continue;
        radio->_state = ZELDlgChkUnchecked;
        radio->ShowState();
    }
}

HRESULT ZELDlgRadioButton::SetState(unsigned long state, int notify)
{
    if (state != ZELDlgChkChecked && state != ZELDlgChkUnchecked) {
        qCWarning(ZELDlgLog, "%s: radio state 0x%lx refused", GetName().c_str(), state);
        return E_INVALIDARG;
    }
    // An unchanged state stops here: no sibling is touched and nothing is sent, even with notify
    // set.
    if (state == _state)
        return S_FALSE;
    _state = state;
    if (state == ZELDlgChkChecked)
        UncheckSiblings();
    ShowState();
    if (notify)
        SendNotification(GetFather(), _modifyNotification.get());
    return S_OK;
}

void ZELDlgRadioButton::UserClicked()
{
    // Qt has already flipped the QRadioButton when this runs, and without auto-exclusivity a click
    // on a checked one unchecks it; ShowState puts _state back on the widget.
    if (!AcceptsUserInput() || _state == ZELDlgChkChecked) {
        ShowState();
        return;
    }
    _state = ZELDlgChkChecked;
    UncheckSiblings();
    ShowState();
    SendNotification(GetFather(), _modifyNotification.get());
}

bool ZELDlgRadioButton::SimulateUserPress()
{
    std::shared_ptr<bool> alive = GetAliveToken();
    // A click on a button already checked leaves _state as it was, so the result is false.
    const unsigned long before = _state;
    ZELDlgUserInput::ClickIndicator(GetRadioButton(), QStyle::SE_RadioButtonIndicator);
    return !*alive || _state != before;
}
