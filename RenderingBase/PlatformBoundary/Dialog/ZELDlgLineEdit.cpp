#include "ZELDlgLineEdit.h"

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
    if (_focus)
        _focus(true);
}

void ZELDlgLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (_focus)
        _focus(false);
}
