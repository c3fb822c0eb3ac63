#pragma once
// The spinner's widget: its text field at the left and, in a column at the right, the up
// and the down arrow, which this widget paints and handles itself. A window of many
// spinners would otherwise carry two button widgets for each, and walking them cost more
// when creating, showing and painting it than anything else the spinner does.
//
// The arrows look and act as the tool buttons they replace did:
// - geometry: the column is as wide as the style makes a tool button that shows only an
//   arrow; the up arrow takes the upper half of the widget's height (the odd pixel goes to
//   it), the down arrow the rest;
// - look: the style's tool button with an arrow, drawn with the field style's shared
//   pictures; raised, held down (sunken), under the mouse, or disabled (the spinner
//   insensitive, or that arrow's own sensitivity off);
// - input: a left press on an arrow steps at once and, while the arrow stays held, again
//   after RepeatDelay and then every RepeatInterval milliseconds (the delays of Qt's button
//   auto-repeat), until the arrow cannot change the value any more, or a press left it as
//   it was (at a bound: the arrow stays down, and repeats no more). Leaving the arrow with the button held lets it up
//   and stops the repeat; coming back holds it again and starts the delay afresh. The
//   release never steps. A press ends, without a step, when the widget is disabled or
//   hidden, when the held arrow's sensitivity goes off, when the spinner stops taking
//   input, or when the window loses the activation (a modal window came up).
//
// The text field and the arrows' column share the widget's contents as a horizontal box
// layout without margins or spacing would share them between the field and a spacer of
// the column's fixed width (see SplitAt); the widget places them itself, without a layout
// object, so that a window of many spinners walks one layout fewer for each.
//
// Every step goes through the spinner (ZELDlgSpinner::UserArrow), whose listeners may
// destroy it: the widget then only forgets its spinner (the deletion of a view is left to
// the event loop while a user action is handled) and touches nothing after the call.
#include "ZELDialog_export.h"

#include <QBasicTimer>
#include <QWidget>

class QStyleOptionToolButton;
class QWheelEvent;
class ZELDlgSpinner;

class ZELDIALOG_EXPORT ZELDlgSpinnerView : public QWidget
{
public:
    // Milliseconds: the wait before the first repetition and between the next ones.
    static constexpr int RepeatDelay = 300;
    static constexpr int RepeatInterval = 100;
    // +1: the up arrow, -1: the down arrow, 0: none.
    using Direction = int;

    ZELDlgSpinnerView(ZELDlgSpinner* host, QWidget* parent);
    ~ZELDlgSpinnerView() override;

    // Adds the text field at the left of the arrows (once, from the spinner's constructor).
    void SetField(QWidget* field);

    // The field's place and the arrows' column in `area` (the contents of the widget), at
    // the sides the layout direction gives.
    struct Split
    {
        QRect field, column;
    };
    Split SplitAt(const QRect& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The spinner is going: no event reaches it any more.
    void Detach();
    ZELDlgSpinner* GetHost() const { return _host; }

    // Where the arrow is drawn and takes presses, in this widget's coordinates.
    QRect ArrowRect(Direction arrow) const;
    // The arrow that is held down: pressed, and the mouse still over it (0: none).
    Direction HeldArrow() const { return _held ? _pressed : 0; }
    // Ends a press in progress, without a step (see above).
    void EndPress();
    // The spinner changed an arrow's sensitivity.
    void ArrowSensitivityChanged(Direction arrow);

    // The repetition timer, for the suites (ZELDlgSpinnerTestSupport.h): its id while it
    // runs (0 otherwise), and the wait it was started with.
    int RepeatTimerId() const { return _repeat.timerId(); }
    int RepeatWait() const { return _repeatWait; }

    // Where the wheel turns over a spinner's widgets: to the spinner while it is alive.
    static void DeliverWheel(ZELDlgSpinner* host, QWheelEvent* event);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QStyle* ArrowStyle() const;
    void InitArrowOption(QStyleOptionToolButton& option, Direction arrow) const;
    int ArrowWidth() const;
    // The column's place now, from the last placement when it was made at this size.
    QRect Column() const;
    // Puts the field in its place, and keeps the column's.
    void PlaceField();
    Direction ArrowAt(QPoint position) const;
    bool IsArrowSensitive(Direction arrow) const;
    void UpdateArrow(Direction arrow);
    void SetHover(Direction arrow);
    void StartRepeat(int wait);
    // One step of the held arrow through the spinner; false when the spinner went.
    bool Step();
    // Step, then no repetition when the held arrow cannot change the value any more.
    void StepAndRepeat();

    ZELDlgSpinner* _host;
    QWidget* _field = nullptr;
    int _arrowWidth = 0;
    QRect _column;     // where PlaceField put the column,
    QSize _placedSize; // at this size of the widget (invalid: not placed yet)
    QBasicTimer _repeat;
    int _repeatWait = 0;
    Direction _pressed = 0; // the arrow of the press in progress
    bool _held = false;     // the mouse is over the pressed arrow
    Direction _hover = 0;   // the arrow under the mouse (known from hover events)
};
