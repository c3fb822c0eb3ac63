#pragma once
// A one-line text field.
//
// Events: TextChanged() fires on every change of the text, by SetText or by the user
// (each edit as it is typed); EditingFinished() fires when the user ends an edit
// (Return, or leaving the field). Setting the text it already has fires nothing.
// A disabled field shows its text and takes no typing; a read-only one can be
// selected and copied from but not changed.
//
// Acting as the user (tests): SimulateUserTyping selects the field's text, types the
// characters as key presses and (by default) presses Return.
#include "ZELWidgets_export.h"
#include "ZELVidCtl.h"

class ZELVidLineEditorView;

class ZELWIDGETS_EXPORT ZELVidCtlLineEditor : public ZELVidCtl
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlLineEditor, ZELVidCtl)

public:
    static const char* TextChanged() { return "TextChanged"; }
    static const char* EditingFinished() { return "EditingFinished"; }

    // A new text field under `parent`, or null when the framework cannot make it.
    static ZELVidCtlLineEditor* CreateEditor(ZELCommand* parent, const ZELString& name);
    ZELVidCtlLineEditor(ZELCommand* parent, const ZELString& name);

    void SetText(const ZELUnicodeString& text);
    void GetText(ZELUnicodeString& text) const { text = _text; }
    const ZELUnicodeString& GetText() const { return _text; }

    void SetReadOnlyFlag(unsigned char readOnly);
    unsigned char GetReadOnlyFlag() const { return _readOnly; }

    // ---- Acting as the user ----
    void SimulateUserTyping(const ZELUnicodeString& text, bool commit = true);

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidCtlLineEditor() override;

private:
    friend class ZELVidLineEditorView;
    ZELVidLineEditorView* View() const;
    void ChangeText(const ZELUnicodeString& text, ZELVidChangeOrigin origin);
    void UserFinished();

    ZELUnicodeString _text;
    unsigned char _readOnly = 0;
};
