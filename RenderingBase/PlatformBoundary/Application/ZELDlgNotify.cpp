/*
 * Gets the answer to a blocking question either from a script or from a person at a Qt message
 * box, and logs the call both ways. DisplayBlocked prepares the log record first, then takes the
 * scripted branch when scripted mode is on or no person could answer, and otherwise runs the box
 * modally. The mode, the queued answers and the log sit in one object shared by all notify
 * windows, so they outlive each window and stay until cleared.
 */
#include "ZELDlgNotify.h"

#include "QRNSysTrace.h"
#include "ZELDlgDialog.h"
#include "ZELInteractiveApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <deque>

namespace {

struct Script
{
    bool scripted = false;
    std::deque<int> answers;
    std::vector<ZELDlgNotifyRecord> shown;
};

Script& TheScript()
{
    static Script script;
    return script;
}

// A person can answer only in a widget application on a platform with a screen.
bool CanAskAPerson()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

QString ToQString(const ZELUnicodeString& s) { return QString::fromUtf8(s.c_str()); }

} // namespace

ZELDlgNotify::ZELDlgNotify(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDialog(parent, name, style)
{
}

ZELDlgNotify::~ZELDlgNotify() = default;

bool ZELDlgNotify::HasOK() const
{
    // Style 0 gives OK here, and the Cancel bit alone gives only Cancel, so DisplayBlocked has at
    // least one button to use as escape and default.
    return (GetStyle() & ZELDlgWndBtnOK) || !(GetStyle() & ZELDlgWndBtnCancel);
}

bool ZELDlgNotify::HasCancel() const { return (GetStyle() & ZELDlgWndBtnCancel) != 0; }

int ZELDlgNotify::DisplayBlocked(const ZELUnicodeString& message, const ZELUnicodeString& title)
{
    _message = message;
    _shownTitle = title;
    // The record starts out as scripted; the path through the box overwrites that and the answer
    // before logging.
    ZELDlgNotifyRecord record{GetName(), GetParent() ? GetParent()->GetName() : ZELString(), title, message,
                              GetStyle(), 0, true};
    Script& script = TheScript();

    if (script.scripted || !CanAskAPerson()) {
        int answer = HasOK() ? ZELDlgNfyAnswerOK : ZELDlgNfyAnswerCancel;
        if (!script.answers.empty()) {
            // A queued answer is returned as given, even if the box has no such button.
            answer = script.answers.front();
            script.answers.pop_front();
        }
        record.answer = answer;
        script.shown.push_back(record);
        return answer;
    }

    QWidget* owner = nullptr;
    if (ZELDialog* parent = GetParent(); parent && parent->GetView())
        owner = parent->GetView()->window();
    QMessageBox box(GetStyle() & ZELDlgNfyError ? QMessageBox::Critical : QMessageBox::Information, ToQString(title),
                    ToQString(message), QMessageBox::NoButton, owner);
    box.setObjectName(QString::fromUtf8(GetName().c_str()));
    QPushButton* ok = HasOK() ? box.addButton(QMessageBox::Ok) : nullptr;
    QPushButton* cancel = HasCancel() ? box.addButton(QMessageBox::Cancel) : nullptr;
    // Closing the box without a click makes clickedButton() report this button.
    box.setEscapeButton(cancel ? cancel : ok);
    box.setDefaultButton(ok ? ok : cancel);

    ZELInteractiveApplication* application = ZELApplication::MainApplication();
    application->SuspendBusyCursor();
    box.exec();
    application->ResumeBusyCursor();

    // The extra test of ok matters for a box without an OK button, where a null clickedButton()
    // would otherwise equal the null ok.
    const int answer = box.clickedButton() == ok && ok ? ZELDlgNfyAnswerOK
                       : cancel                        ? ZELDlgNfyAnswerCancel
                                                       : ZELDlgNfyAnswerOK;
    record.answer = answer;
    record.scripted = false;
    // Logged only after the answer, so a notify window opened while this box was up comes earlier
    // in the log.
    script.shown.push_back(record);
    return answer;
}

void ZELDlgNotify::SetScriptedMode(bool scripted) { TheScript().scripted = scripted; }
bool ZELDlgNotify::IsScriptedMode() { return TheScript().scripted; }
void ZELDlgNotify::AddScriptedAnswer(int answer) { TheScript().answers.push_back(answer); }
void ZELDlgNotify::ClearScriptedAnswers() { TheScript().answers.clear(); }
const std::vector<ZELDlgNotifyRecord>& ZELDlgNotify::GetShownMessages() { return TheScript().shown; }
void ZELDlgNotify::ClearShownMessages() { TheScript().shown.clear(); }

const char* ZELDlgNotify::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgNotify" : ZELDialog::GetResourceFilename(level - 1);
}
