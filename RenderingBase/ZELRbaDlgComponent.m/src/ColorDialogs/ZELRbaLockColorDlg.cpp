/*
 * Lets the user pick one of two colours: mode 1 offers Color1 and Color2, mode 2 offers Color2 and
 * Color3. The constructor only stores the mode and a starting choice; Build makes the controls and
 * subscribes the callbacks. From then on the radio callbacks record the choice as a number from 1
 * to 3, and OK and Cancel are passed on to the father.
 */
#include "ZELRbaLockColorDlg.h"

#include "QRNSysTrace.h"
#include "ZELDlgFrame.h"
#include "ZELDlgLabel.h"
#include "ZELDlgRadioButton.h"

namespace {
constexpr ZELUInt64 MainFrameStyle = 0x80001;
constexpr unsigned long CellJustification = 0x1e;
} // namespace

ZELRbaLockColorDlg::ZELRbaLockColorDlg(ZELDialog* parent, int mode, ZELUInt64 style)
    : ZELDlgDialog(parent, "ZELRbaLockColorDlg", style), _mode(mode), _choosenColor(mode == 2 ? 2 : 1)
{
}

ZELRbaLockColorDlg::~ZELRbaLockColorDlg()
{
    _warningLabel = nullptr;
    _firstRadio = nullptr;
    _secondRadio = nullptr;
}

const char* ZELRbaLockColorDlg::GetResourceFilename(int level) const
{
    // Level 1 asks the base class for its level 0, and so on down the chain.
    return level <= 0 ? "ZELRbaLockColorDlg" : ZELDlgDialog::GetResourceFilename(level - 1);
}

HRESULT ZELRbaLockColorDlg::Build()
{
    // A repeated call adds no second set of controls. A refused mode leaves the flag unset, so
    // calling again returns E_INVALIDARG, not S_FALSE.
    if (_built)
        return S_FALSE;
    if (_mode != 1 && _mode != 2) {
        ZELHostTrace().Warning("ZELRbaLockColorDlg: variant %d refused (1 or 2); nothing is built", _mode);
        return E_INVALIDARG;
    }
    _built = true;
    _warningLabel = new ZELDlgLabel(this, "WarningLabel", 0);
    _warningLabel->SetGridConstraints(0, 1, 1, 1, CellJustification);
    auto* frame = new ZELDlgFrame(this, "MainFrame", MainFrameStyle);
    frame->SetGridConstraints(1, 1, 1, 1, CellJustification);

    // The first radio's colour number equals the mode: in mode 2 it is Color2. It is set here
    // because the radio callbacks are subscribed only after the first radio is checked.
    _choosenColor = _mode;
    _firstRadio = new ZELDlgRadioButton(frame, _mode == 1 ? "Color1" : "Color2", 0);
    _secondRadio = new ZELDlgRadioButton(frame, _mode == 1 ? "Color2" : "Color3", 0);
    _firstRadio->SetState(ZELDlgChkChecked, 0);
    AddAnalyseNotificationCB(_firstRadio, _firstRadio->GetRadBModifyNotification(),
                             &ZELRbaLockColorDlg::Color1SelectedCB, nullptr);
    AddAnalyseNotificationCB(_secondRadio, _secondRadio->GetRadBModifyNotification(),
                             &ZELRbaLockColorDlg::Color2SelectedCB, nullptr);
    _firstRadio->SetGridConstraints(0, 1, 1, 1, CellJustification);
    _secondRadio->SetGridConstraints(1, 1, 1, 1, CellJustification);

    AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &ZELRbaLockColorDlg::OnDlgDiaCANCELNotification,
                             nullptr);
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), &ZELRbaLockColorDlg::OnDlgDiaOKNotification, nullptr);
    return S_OK;
}

void ZELRbaLockColorDlg::Color1SelectedCB(ZELCommand*, ZELNotification*, void*)
{
    _choosenColor = _mode == 1 ? 1 : 2;
}

void ZELRbaLockColorDlg::Color2SelectedCB(ZELCommand*, ZELNotification*, void*)
{
    // The second radio is one colour above the mode: 2 in mode 1, 3 in mode 2.
    _choosenColor = _mode == 1 ? 2 : 3;
}

void ZELRbaLockColorDlg::OnDlgDiaCANCELNotification(ZELCommand*, ZELNotification* notification, void*)
{
    // Cancelling does not restore the starting choice.
    SendNotification(GetFather(), notification);
}

void ZELRbaLockColorDlg::OnDlgDiaOKNotification(ZELCommand*, ZELNotification* notification, void*)
{
    SendNotification(GetFather(), notification);
}
