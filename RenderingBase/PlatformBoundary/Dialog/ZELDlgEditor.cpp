#include "ZELDlgEditor.h"
#include "ZELDlgEditModifyNotification.h"
#include "ZELDlgLineEdit.h"
#include "ZELDlgLog.h"
#include "ZELDlgUserInput.h"

#include <QLineEdit>
#include <QSignalBlocker>

ZELDlgEditor::ZELDlgEditor(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style),
      _modifyNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgEditModifyNotification))
{
    auto* edit = new ZELDlgLineEdit(GetViewParent());
    edit->SetFocusHandler([this](bool in) {
        if (!in)
            UserCommit(false);
    });
    edit->SetEnterHandler([this] { UserCommit(true); });
    edit->setReadOnly((style & ZELDlgEdtReadOnly) != 0);
    QObject* context = GetSignalContext();
    QObject::connect(edit, &QLineEdit::textEdited, context, [this] { UserEdited(); });
    SetView(edit);
}

ZELDlgEditor::~ZELDlgEditor()
{
    static_cast<ZELDlgLineEdit*>(GetLineEdit())->Detach();
}

QLineEdit* ZELDlgEditor::GetLineEdit() const
{
    return static_cast<QLineEdit*>(GetView());
}

const char* ZELDlgEditor::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgEditor" : ZELDlgControl::GetResourceFilename(level - 1);
}

HRESULT ZELDlgEditor::SetText(const ZELUnicodeString& text, int notify)
{
    if (text == _text)
        return S_FALSE;
    _text = text;
    _changedSinceCommit = false;
    {
        QSignalBlocker block(GetLineEdit());
        GetLineEdit()->setText(QString::fromUtf8(text.c_str()));
    }
    if (notify)
        SendNotification(GetFather(), _modifyNotification.get());
    return S_OK;
}

HRESULT ZELDlgEditor::SetVisibleTextWidth(int characters)
{
    if (characters < 0 || characters > 256) {
        qCWarning(ZELDlgLog, "%s: visible text width %d refused (0 .. 256)", GetName().c_str(), characters);
        return E_INVALIDARG;
    }
    _visibleWidth = characters;
    static_cast<ZELDlgLineEdit*>(GetLineEdit())->SetVisibleCharacters(characters, QLatin1Char('x'));
    return S_OK;
}

void ZELDlgEditor::UserEdited()
{
    if (!AcceptsUserInput() || (GetStyle() & ZELDlgEdtReadOnly)) {
        QSignalBlocker block(GetLineEdit());
        GetLineEdit()->setText(QString::fromUtf8(_text.c_str()));
        return;
    }
    _text = ZELUnicodeString(GetLineEdit()->text().toStdString());
    _changedSinceCommit = true;
}

void ZELDlgEditor::UserCommit(bool enter)
{
    if (!AcceptsUserInput() || (GetStyle() & ZELDlgEdtReadOnly))
        return;
    if (!enter && !_changedSinceCommit)
        return;
    _changedSinceCommit = false;
    ++_commits;
    SendNotification(GetFather(), _modifyNotification.get());
}

bool ZELDlgEditor::SimulateUserType(const ZELUnicodeString& text, Commit commit)
{
    QLineEdit* edit = GetLineEdit();
    if (!edit->isEnabled() || !AcceptsUserInput() || edit->isReadOnly())
        return false;
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _commits;
    ZELDlgUserInput::FocusIn(edit);
    edit->selectAll();
    ZELDlgUserInput::Type(edit, QString::fromUtf8(text.c_str()));
    if (commit == Commit::Enter)
        ZELDlgUserInput::Key(edit, Qt::Key_Return);
    else if (commit == Commit::FocusOut)
        ZELDlgUserInput::FocusOut(edit);
    return !*alive || commit == Commit::None || _commits != before;
}
