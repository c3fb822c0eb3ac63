#pragma once
// The toolkit's one-line text field.
//
// GetText is the text the field holds: what the program set, and what the user typed
// (kept as the user types). The user commits the text with Enter, or by leaving the
// field after changing it; each commit sends the edit-modify notification to the
// father. SetText sends it only when its notify flag is non-zero and the text changed.
//
// Style bits (others are kept in GetStyle without effect):
//   ZELDlgEdtReadOnly 0x4000000  the user cannot change the text (it can be selected
//                                and copied); the program still can.
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"
#include "ZELNotification.h"

class QLineEdit;

constexpr ZELUInt64 ZELDlgEdtReadOnly = 0x4000000;

class ZELDIALOG_EXPORT ZELDlgEditor : public ZELDlgControl
{
public:
    ZELDlgEditor(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgEditor() override;

    HRESULT SetText(const ZELUnicodeString& text, int notify = 0);
    const ZELUnicodeString& GetText() const { return _text; }

    // The field's width in characters (1 .. 256); 0 goes back to the style's width.
    HRESULT SetVisibleTextWidth(int characters);
    int GetVisibleTextWidth() const { return _visibleWidth; }

    ZELNotification* GetEditModifyNotification() const { return _modifyNotification.get(); }

    enum class Commit { Enter, FocusOut, None };
    // Acting as the user with real Qt key and focus events: selects the text, types
    // `text`, then commits it. True when the text was committed (or, with Commit::None,
    // typed).
    bool SimulateUserType(const ZELUnicodeString& text, Commit commit = Commit::Enter);

    QLineEdit* GetLineEdit() const;
    const char* GetResourceFilename(int level) const override;

private:
    void UserEdited();
    void UserCommit(bool enter);

    ZELUnicodeString _text;
    int _visibleWidth = 0;
    int _commits = 0;
    bool _changedSinceCommit = false;
    ZELRef<ZELNotification> _modifyNotification;
};
