#include "ZELDlgLineEdit.h"
#include "ZELDlgUserActionScope.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

void ZELDlgLineEdit::SetVisibleCharacters(int characters, QChar sample)
{
    if (characters <= 0) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    const QFontMetrics fm(font());
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit keeps a margin of two pixels on each side of its text.
    const QSize text(fm.horizontalAdvance(sample) * characters + 4, fm.height());
    setFixedWidth(style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this).width());
}

void ZELDlgLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    ZELDlgUserActionScope scope;
    if (_focus)
        _focus(true);
}

void ZELDlgLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    ZELDlgUserActionScope scope;
    if (_focus)
        _focus(false);
}

void ZELDlgLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (_enter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        // A copy: the handler may destroy this field, and the handler with it.
        const std::function<void()> enter = _enter;
        ZELDlgUserActionScope scope;
        enter();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
