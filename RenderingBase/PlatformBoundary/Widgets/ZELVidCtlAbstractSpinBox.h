#pragma once
// Base of the spin boxes: a number in a text field with up and down arrows, a prefix
// and a suffix around it, and a background colour.
//
// ValueChanged. Every change of the value fires ValueChanged() once, whoever made it:
// SetValue, a range that moved it, the arrows, or text the user typed and committed
// (Return, or leaving the field). A value that ends as it was fires nothing, whatever
// was typed. The event fires after the value and the field are up to date.
//
// Typing. While the user types, the field takes only what can belong to a number (and
// the prefix and suffix); nothing changes until the text is committed. Committed text
// that is not a number is dropped and the field shows the value again; a number out of
// the range is held within it. Committing the text as it is shown (Return without an
// edit) changes nothing, so a value shown rounded keeps its exact value.
//
// Acting as the user (tests): SimulateUserTyping selects the field's text, types the
// given characters as key presses and (by default) presses Return; SimulateUserStep
// presses the Up or Down arrow key that many times. Both go through the view's own key
// handling, and a disabled view ignores them.
#include "ZELWidgets_export.h"
#include "ZELVidColor.h"
#include "ZELVidCtl.h"

class QString;
class QChar;
class ZELVidSpinBoxView;

class ZELWIDGETS_EXPORT ZELVidCtlAbstractSpinBox : public ZELVidCtl
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlAbstractSpinBox, ZELVidCtl)

public:
    static const char* ValueChanged() { return "ValueChanged"; }

    // The colour behind the text: the one set, or the colour the view shows when none
    // is (opaque white without a view).
    ZELVidColor GetBackgroundColor() const;
    // "No colour" gives the view its style's colour back.
    void SetBackgroundColor(const ZELVidColor& color);

    void SetPrefix(ZELUnicodeString prefix);
    const ZELUnicodeString& GetPrefix() const { return _prefix; }
    // Shown right after the number, as given (include a space if one is wanted).
    void SetSuffix(ZELUnicodeString suffix);
    const ZELUnicodeString& GetSuffix() const { return _suffix; }
    // The field's text for the current value: prefix, number, suffix.
    ZELUnicodeString GetText() const;

    // ---- Acting as the user ----
    void SimulateUserTyping(const ZELUnicodeString& text, bool commit = true);
    void SimulateUserStep(int steps);

    const char* GetResourceFilename(int level) const override;

protected:
    ZELVidCtlAbstractSpinBox(ZELCommand* parent, const ZELString& name, ZELVidNoView);
    ~ZELVidCtlAbstractSpinBox() override;

    // The factory of each spin box: a new `Box` under `parent`, or null when a failure
    // of `name` was asked for (see ZELVidWidgetTestSupport::FailNextCreation).
    template <class Box>
    static Box* Create(ZELCommand* parent, const ZELString& name)
    {
        if (ConsumeCreationFailure(name))
            return nullptr;
        return new Box(parent, name);
    }

    // The number as the field shows it.
    virtual ZELUnicodeString FormatValue() const = 0;
    // Parses `number` (prefix, suffix and spaces already removed, never empty) and
    // changes the value as the user; false when it is not a number.
    virtual bool CommitNumber(const QString& number) = 0;
    virtual void StepByUser(int steps) = 0;
    virtual bool CanStepUp() const = 0;
    virtual bool CanStepDown() const = 0;
    // The value, the range and the step, as assistive technology reads them (Qt's spin box
    // interface reads them as the view's properties "value", "minimum", "maximum" and
    // "singleStep"). Default: none, all 0.
    struct Numbers
    {
        double value = 0, minimum = 0, maximum = 0, step = 0;
    };
    virtual Numbers GetNumbers() const { return {}; }
    // Whether `c` may appear in a number being typed: digits and signs here; a spin box
    // whose numbers have more adds its own.
    virtual bool IsNumberCharacter(QChar c) const;

    // The field follows the value and the arrows' states.
    void ShowText();
    // After a subclass stored a new value: the field shows it, then ValueChanged fires.
    void ValueMoved(ZELVidChangeOrigin origin);

private:
    friend class ZELVidSpinBoxView;
    ZELVidSpinBoxView* View() const;
    // Prefix and suffix off the typed text, when they are there.
    QString StripDecorations(const QString& text) const;
    bool IsAcceptable(const QString& text) const;
    void UserCommit(const QString& text);

    ZELUnicodeString _prefix, _suffix;
    ZELVidColor _background;
};
