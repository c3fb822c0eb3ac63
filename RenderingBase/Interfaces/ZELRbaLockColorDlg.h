#pragma once
// A small dialog that shows a warning and lets the user choose one of two locked
// colours with two radio buttons, in one of two variants:
//   variant 1   "Color1" (choice 1) and "Color2" (choice 2), choice 1 at first;
//   variant 2   "Color2" (choice 2) and "Color3" (choice 3), choice 2 at first.
// The caller makes it, calls Build, shows it, listens to its OK and Cancel notifications
// (passed on to the father) and reads GetChoosenColor after OK, then destroys it; the
// dialog neither hides nor destroys itself.
//
// Texts (title, "WarningLabel", "MainFrame", "Color1" … "Color3") come from the catalog
// "ZELRbaLockColorDlg".
//
// The choice is the variant's first colour from construction on. A variant other than 1
// and 2 is refused by Build (host trace line, E_INVALIDARG): nothing is built and the
// choice stays 1. A second Build builds nothing more (S_FALSE).
#include "ZELRbaDlgComponent_export.h"
#include "ZELDlgDialog.h"
#include "ZELTypes.h"

class ZELCommand;
class ZELDlgLabel;
class ZELDlgRadioButton;
class ZELNotification;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaLockColorDlg : public ZELDlgDialog
{
public:
    // Parent, variant (1 or 2), style word (the toolkit dialog's buttons, ZELDlgDialog.h).
    ZELRbaLockColorDlg(ZELDialog* parent, int mode, ZELUInt64 style);
    ~ZELRbaLockColorDlg() override;

    ZELRbaLockColorDlg(const ZELRbaLockColorDlg&) = delete;
    ZELRbaLockColorDlg& operator=(const ZELRbaLockColorDlg&) = delete;

    HRESULT Build();
    int GetChoosenColor() const { return _choosenColor; }
    const char* GetResourceFilename(int level) const override;

    ZELDlgLabel* GetWarningLabel() const { return _warningLabel; }
    ZELDlgRadioButton* GetFirstRadio() const { return _firstRadio; }
    ZELDlgRadioButton* GetSecondRadio() const { return _secondRadio; }

    virtual void Color1SelectedCB(ZELCommand* sender, ZELNotification* notification, void* data);
    virtual void Color2SelectedCB(ZELCommand* sender, ZELNotification* notification, void* data);
    virtual void OnDlgDiaCANCELNotification(ZELCommand* sender, ZELNotification* notification, void* data);
    virtual void OnDlgDiaOKNotification(ZELCommand* sender, ZELNotification* notification, void* data);

private:
    ZELDlgLabel* _warningLabel = nullptr;
    ZELDlgRadioButton* _firstRadio = nullptr;
    ZELDlgRadioButton* _secondRadio = nullptr;
    int _mode;
    int _choosenColor;
    bool _built = false;
};
