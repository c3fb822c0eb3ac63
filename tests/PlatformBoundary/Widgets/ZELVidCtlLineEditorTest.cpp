// The line editor: TextChanged from the program and from typing, EditingFinished, and
// a disabled field.
#include "WidgetsTestSupport.h"
#include "ZELVidCtlLineEditor.h"

#include <QLineEdit>

namespace {

TEST(VidLineEditor, TextChangedFiresForEachChangeWhoeverMadeIt)
{
    ZELVidCtlLineEditor* editor = ZELVidCtlLineEditor::CreateEditor(nullptr, "TextureEditor");
    auto* view = qobject_cast<QLineEdit*>(editor->GetView());
    EventLog changes(editor, ZELVidCtlLineEditor::TextChanged());
    EventLog finished(editor, ZELVidCtlLineEditor::EditingFinished());

    editor->SetText("wood.jpg");
    editor->SetText("wood.jpg");
    EXPECT_EQ(changes.program, 1);
    EXPECT_EQ(view->text(), "wood.jpg");

    editor->SimulateUserTyping("oak");
    EXPECT_EQ(editor->GetText(), "oak");
    ZELUnicodeString text;
    editor->GetText(text);
    EXPECT_EQ(text, "oak");
    EXPECT_EQ(changes.user, 3); // "o", "oa", "oak"
    EXPECT_EQ(finished.user, 1);

    // Disabled: shown, not typed into.
    editor->SetEnableFlag(0);
    changes.Clear();
    editor->SimulateUserTyping("pine");
    EXPECT_EQ(editor->GetText(), "oak");
    EXPECT_EQ(changes.Total(), 0);
    editor->SetText("");
    EXPECT_EQ(view->text(), "");

    editor->SetEnableFlag(1);
    editor->SetReadOnlyFlag(1);
    editor->SimulateUserTyping("pine");
    EXPECT_EQ(editor->GetText(), "");
    EXPECT_TRUE(view->isReadOnly());
    editor->Release();
}

// One key per character: characters beyond U+FFFF (two UTF-16 units) arrive whole.
TEST(VidLineEditor, TypingDeliversEveryCharacterWhole)
{
    const char* rows[] = {"plain", "r\u00e9sum\u00e9 \u20ac", "\U0001F600", "a\U0001F600b\U0001D11Ec"};
    for (const char* text : rows) {
        ZELVidCtlLineEditor* editor = ZELVidCtlLineEditor::CreateEditor(nullptr, "TextureEditor");
        editor->SimulateUserTyping(text);
        EXPECT_EQ(editor->GetText(), text);
        editor->Release();
    }
}

} // namespace
