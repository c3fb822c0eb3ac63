/*
 * Holds the text of a one-line field in the host and mirrors it in a QLineEdit. Typing arrives
 * through the view's signals and program text through SetText; both end in ChangeText, which
 * stores the text, brings the view up to date and fires the event last, so a handler already reads
 * the new text.
 */
#include "ZELVidCtlLineEditor.h"
#include "ZELVidUserInput.h"
#include "ZELVidViewImpl.h"

#include <QLineEdit>
#include <QSignalBlocker>

class ZELVidLineEditorView : public ZELVidView<QLineEdit>
{
public:
    explicit ZELVidLineEditorView(ZELVidCtlLineEditor* host) : ZELVidView<QLineEdit>(host)
    {
        // Qt does not emit textEdited for setText, so a text set by the program does not come back
        // here as a user edit.
        QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            ZELVidUserActionScope scope;
            if (ZELVidCtlLineEditor* editor = Editor())
                editor->ChangeText(ZELUnicodeString(text.toStdString()), ZELVidChangeOrigin::User);
        });
        QObject::connect(this, &QLineEdit::editingFinished, this, [this] {
            ZELVidUserActionScope scope;
            if (ZELVidCtlLineEditor* editor = Editor())
                editor->UserFinished();
        });
    }

    ZELVidCtlLineEditor* Editor() const { return static_cast<ZELVidCtlLineEditor*>(Host()); }
};

ZELVidCtlLineEditor* ZELVidCtlLineEditor::CreateEditor(ZELCommand* parent, const ZELString& name)
{
    if (ConsumeCreationFailure(name))
        return nullptr;
    return new ZELVidCtlLineEditor(parent, name);
}

ZELVidCtlLineEditor::ZELVidCtlLineEditor(ZELCommand* parent, const ZELString& name)
    : ZELVidCtl(parent, name, ZELVidNoView{})
{
    SetView(new ZELVidLineEditorView(this));
}

ZELVidCtlLineEditor::~ZELVidCtlLineEditor() = default;

ZELVidLineEditorView* ZELVidCtlLineEditor::View() const
{
    return static_cast<ZELVidLineEditorView*>(GetView());
}

void ZELVidCtlLineEditor::SetText(const ZELUnicodeString& text)
{
    ChangeText(text, ZELVidChangeOrigin::Program);
}

void ZELVidCtlLineEditor::ChangeText(const ZELUnicodeString& text, ZELVidChangeOrigin origin)
{
    if (text == _text)
        return;
    _text = text;
    if (ZELVidLineEditorView* view = View()) {
        const QString shown = QString::fromUtf8(_text.c_str());
        // After typing, the view already shows this text. Skipping setText then keeps the cursor
        // in place, where setText would move it to the end.
        if (view->text() != shown) {
            const QSignalBlocker block(view);
            view->setText(shown);
        }
    }
    FireEvent(TextChanged(), origin);
}

// The text is not compared with an earlier one, so the event fires whenever the view reports the
// end of an edit, even with nothing changed.
void ZELVidCtlLineEditor::UserFinished()
{
    FireEvent(EditingFinished(), ZELVidChangeOrigin::User);
}

void ZELVidCtlLineEditor::SetReadOnlyFlag(unsigned char readOnly)
{
    // Any nonzero flag is stored as 1, so setting 4 reads back as 1.
    _readOnly = readOnly ? 1 : 0;
    if (ZELVidLineEditorView* view = View())
        view->setReadOnly(_readOnly != 0);
}

void ZELVidCtlLineEditor::SimulateUserTyping(const ZELUnicodeString& text, bool commit)
{
    if (!CanTakeUserInput())
        return;
    ZELVidUserInput::Type(View(), QString::fromUtf8(text.c_str()), commit);
}

const char* ZELVidCtlLineEditor::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlLineEditor" : ZELVidCtl::GetResourceFilename(level - 1);
}
