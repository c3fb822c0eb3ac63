/*
 * Holds what spin boxes share around a number whose type only the subclass knows. Text goes out
 * through FormatValue, between prefix and suffix, and typed text comes back through UserCommit,
 * which strips it and hands the bare number to CommitNumber. A subclass that has stored a new
 * value calls ValueMoved, which refreshes the field before it fires. The simulated input sends
 * keys to the view, so it takes the same route as a real user.
 */
#include "ZELVidCtlAbstractSpinBox.h"
#include "ZELVidSpinBoxView.h"
#include "ZELVidUserInput.h"

#include <QString>

ZELVidCtlAbstractSpinBox::ZELVidCtlAbstractSpinBox(ZELCommand* parent, const ZELString& name, ZELVidNoView)
    : ZELVidCtl(parent, name, ZELVidNoView{})
{
    // The base was told to make no view, so the spin box's own is set here. ShowText is not called
    // yet: it needs FormatValue, which is still pure virtual while this constructor runs.
    SetView(new ZELVidSpinBoxView(this));
}

ZELVidCtlAbstractSpinBox::~ZELVidCtlAbstractSpinBox() = default;

ZELVidSpinBoxView* ZELVidCtlAbstractSpinBox::View() const
{
    return static_cast<ZELVidSpinBoxView*>(GetView());
}

ZELVidColor ZELVidCtlAbstractSpinBox::GetBackgroundColor() const
{
    if (_background.IsSet())
        return _background;
    ZELVidSpinBoxView* view = View();
    if (!view)
        return ZELVidColor(255, 255, 255, 255);
    const QColor c = view->palette().color(QPalette::Base);
    return ZELVidColor(static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                       static_cast<unsigned char>(c.blue()), static_cast<unsigned char>(c.alpha()));
}

void ZELVidCtlAbstractSpinBox::SetBackgroundColor(const ZELVidColor& color)
{
    _background = color;
    ZELVidSpinBoxView* view = View();
    if (!view)
        return;
    // Starts from the style's palette and not the current one, so an unset colour drops the colour
    // set before.
    QPalette palette = view->GetStylePalette();
    if (color.IsSet())
        palette.setColor(QPalette::Base, QColor(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha()));
    view->setPalette(palette);
}

void ZELVidCtlAbstractSpinBox::SetPrefix(ZELUnicodeString prefix)
{
    _prefix = std::move(prefix);
    ShowText();
}

void ZELVidCtlAbstractSpinBox::SetSuffix(ZELUnicodeString suffix)
{
    _suffix = std::move(suffix);
    ShowText();
}

ZELUnicodeString ZELVidCtlAbstractSpinBox::GetText() const
{
    return _prefix + FormatValue() + _suffix;
}

void ZELVidCtlAbstractSpinBox::ShowText()
{
    ZELVidSpinBoxView* view = View();
    if (!view)
        return;
    view->ShowText(QString::fromUtf8(GetText().c_str()));
    const Numbers n = GetNumbers();
    // Refreshed together with the text, so assistive technology does not read numbers older than
    // the field shows.
    view->setProperty("value", n.value);
    view->setProperty("minimum", n.minimum);
    view->setProperty("maximum", n.maximum);
    view->setProperty("singleStep", n.step);
}

void ZELVidCtlAbstractSpinBox::ValueMoved(ZELVidChangeOrigin origin)
{
    ShowText();
    FireEvent(ValueChanged(), origin);
}

bool ZELVidCtlAbstractSpinBox::IsNumberCharacter(QChar c) const
{
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+');
}

QString ZELVidCtlAbstractSpinBox::StripDecorations(const QString& text) const
{
    QString number = text;
    const QString prefix = QString::fromUtf8(_prefix.c_str());
    const QString suffix = QString::fromUtf8(_suffix.c_str());
    // Each decoration is removed only if present, so a user may type the number alone. With the
    // suffix " mm", both "12 mm" and "12" give "12".
    if (!prefix.isEmpty() && number.startsWith(prefix))
        number.remove(0, prefix.size());
    if (!suffix.isEmpty() && number.endsWith(suffix))
        number.chop(suffix.size());
    return number.trimmed();
}

bool ZELVidCtlAbstractSpinBox::IsAcceptable(const QString& text) const
{
    const QString number = StripDecorations(text);
    // Checks characters, not form: an empty text or a lone "-" passes, since it may be the start
    // of a number. Whether it is one is decided on commit.
    for (QChar c : number)
        if (!IsNumberCharacter(c) && !c.isSpace())
            return false;
    return true;
}

void ZELVidCtlAbstractSpinBox::UserCommit(const QString& text)
{
    // Hold the widget: a handler of the change may drop the last outside reference.
    ZELRef<ZELVidCtlAbstractSpinBox> hold(this);
    // Return or leaving the field without an edit commits the text as shown, which may
    // be the value rounded for display: that must not replace the exact value.
    if (text == QString::fromUtf8(GetText().c_str()))
        return;
    QString number = StripDecorations(text);
    // Spaces a user typed inside the number ("1 000") carry no meaning.
    number.remove(QLatin1Char(' '));
    // The empty test comes first because CommitNumber is promised a text that is never empty.
    if (number.isEmpty() || !CommitNumber(number)) {
        ShowText();
        return;
    }
    // Shown again even after success: "007" typed over a value of 7 changes nothing and fires
    // nothing, yet the field must go back to "7". The hold keeps the object's memory, but a
    // handler may have begun its destruction, and then the view must be left alone.
    if (!IsBeingDestroyed())
        ShowText();
}

void ZELVidCtlAbstractSpinBox::SimulateUserTyping(const ZELUnicodeString& text, bool commit)
{
    if (!CanTakeUserInput())
        return;
    ZELVidUserInput::Type(View(), QString::fromUtf8(text.c_str()), commit);
}

void ZELVidCtlAbstractSpinBox::SimulateUserStep(int steps)
{
    if (!CanTakeUserInput())
        return;
    // Each step may reach a listener that destroys this spin box.
    const std::shared_ptr<bool> alive = GetAliveToken();
    // The sign of steps picks the loop: 3 presses Up three times, -3 skips this loop and presses
    // Down three times, and 0 presses nothing. The token is read before each press, as the members
    // may be gone after the last one.
    for (int i = 0; i < steps && *alive; ++i)
        ZELVidUserInput::Key(View(), Qt::Key_Up);
    for (int i = 0; i > steps && *alive; --i)
        ZELVidUserInput::Key(View(), Qt::Key_Down);
}

const char* ZELVidCtlAbstractSpinBox::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlAbstractSpinBox" : ZELVidCtl::GetResourceFilename(level - 1);
}
