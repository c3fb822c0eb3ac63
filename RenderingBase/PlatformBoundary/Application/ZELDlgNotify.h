#pragma once
// A blocking notify window: a message, a title and buttons, shown until the user answers.
//
// DisplayBlocked(message, title) shows a modal Qt message box over the parent's window
// and returns the answer (ZELDlgNfyAnswerOK or ZELDlgNfyAnswerCancel); closing the box
// answers Cancel when it has a Cancel button, OK otherwise. While the box is up the busy
// cursor is suspended, and the Qt event loop runs (idle passes included).
//
// Style bits:
//   ZELDlgNfyError  0x10000000  the box shows the error sign (otherwise the information sign)
//   ZELDlgWndBtnOK      0x200   an OK button
//   ZELDlgWndBtnCancel  0x400   a Cancel button
// Without either button bit the box has an OK button.
//
// Nothing blocks a test. In scripted mode (SetScriptedMode(true)), and always when there
// is no widget application or the Qt platform has no screen ("offscreen", "minimal"),
// nothing is shown: the next scripted answer is returned, or, when none is left, the
// default answer (OK when the box has an OK button, else Cancel). Every call, scripted or
// not, is recorded in GetShownMessages() with what the box showed or would have shown.
#include "ZELApplication_export.h"
#include "ZELDialog.h"
#include "ZELDlgDialog.h" // the button bits
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <string>
#include <vector>

constexpr ZELUInt64 ZELDlgNfyError = 0x10000000;

constexpr int ZELDlgNfyAnswerOK = 1;
constexpr int ZELDlgNfyAnswerCancel = 2;

struct ZELAPPLICATION_EXPORT ZELDlgNotifyRecord
{
    ZELString name;          // the notify window's name
    ZELString parentName;    // its parent's name, empty without a parent
    ZELUnicodeString title;
    ZELUnicodeString message;
    ZELUInt64 style = 0;
    int answer = 0;
    bool scripted = false;   // answered by the script, not by a person
};

class ZELAPPLICATION_EXPORT ZELDlgNotify : public ZELDialog
{
public:
    ZELDlgNotify(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgNotify() override;

    int DisplayBlocked(const ZELUnicodeString& message, const ZELUnicodeString& title);

    // What the last DisplayBlocked of this window showed.
    const ZELUnicodeString& GetMessage() const { return _message; }
    const ZELUnicodeString& GetShownTitle() const { return _shownTitle; }

    // Scripted answers, for tests and headless runs.
    static void SetScriptedMode(bool scripted);
    static bool IsScriptedMode();
    // Answers given, in order, to the next scripted calls.
    static void AddScriptedAnswer(int answer);
    static void ClearScriptedAnswers();
    static const std::vector<ZELDlgNotifyRecord>& GetShownMessages();
    static void ClearShownMessages();

    const char* GetResourceFilename(int level) const override;

private:
    bool HasOK() const;
    bool HasCancel() const;

    ZELUnicodeString _message;
    ZELUnicodeString _shownTitle;
};
