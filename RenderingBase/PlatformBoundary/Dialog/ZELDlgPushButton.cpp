/*
 * Wraps a QPushButton and turns its clicks into notifications to the father. Qt's clicked signal
 * reaches UserClicked, which sends the repetitive notification while the button is still down, and
 * otherwise counts an activation and sends the activate one. The simulated press and hold compare
 * that count before and after to tell whether the button was activated.
 */
#include "ZELDlgPushButton.h"
#include "ZELDlgPushBActivateNotification.h"
#include "ZELDlgPushBRepetitiveNotification.h"
#include "ZELDlgUserActionScope.h"
#include "ZELDlgUserInput.h"

#include <QPushButton>

ZELDlgPushButton::ZELDlgPushButton(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style),
      _activateNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgPushBActivateNotification)),
      _repetitiveNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgPushBRepetitiveNotification))
{
    auto* button = new QPushButton(GetViewParent());
    // In a QDialog an auto-default button could also be clicked by Enter.
    button->setAutoDefault(false);
    if (style & ZELDlgPshRepeat)
        button->setAutoRepeat(true);
    // Qt repeats by clicking while the button stays down; the last click comes after it
    // went up.
    QObject::connect(button, &QPushButton::clicked, GetSignalContext(),
                     [this, button] {
                         ZELDlgUserActionScope scope;
                         UserClicked(button->isDown());
                     });
    SetView(button);
}

ZELDlgPushButton::~ZELDlgPushButton() = default;

QPushButton* ZELDlgPushButton::GetButton() const
{
    return static_cast<QPushButton*>(GetView());
}

const char* ZELDlgPushButton::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgPushButton" : ZELDlgControl::GetResourceFilename(level - 1);
}

void ZELDlgPushButton::TitleChanged()
{
    if (!GetView())
        return;
    GetButton()->setText(QString::fromUtf8(GetTitle().c_str()));
}

void ZELDlgPushButton::UserClicked(bool repetition)
{
    if (!AcceptsUserInput())
        return;
    if (repetition) {
        SendNotification(GetFather(), _repetitiveNotification.get());
        return;
    }
    // Counted before sending, because a listener may destroy this object; nothing of it is touched
    // afterwards.
    ++_activations;
    SendNotification(GetFather(), _activateNotification.get());
}

bool ZELDlgPushButton::SimulateUserPress()
{
    // The shared token outlives the button, so it can be read after the click; _activations is
    // read only while the token says alive.
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _activations;
    ZELDlgUserInput::Click(GetButton());
    // A listener may have destroyed the button: then it certainly was activated.
    return !*alive || _activations != before;
}

bool ZELDlgPushButton::SimulateUserHold(int repetitions)
{
    QPushButton* button = GetButton();
    const int before = _activations;
    ZELDlgUserInput::Press(button);
    std::shared_ptr<bool> alive = GetAliveToken();
    if ((GetStyle() & ZELDlgPshRepeat) && button->isDown()) {
        for (int i = 0; i < repetitions && *alive; ++i)
            UserClicked(true);
    }
    // Repetitions do not raise the count, so a button destroyed during them was not activated, and
    // its QPushButton can no longer be released.
    if (!*alive)
        return false;
    ZELDlgUserInput::Release(button);
    return !*alive || _activations != before;
}
