#pragma once
// Real Qt input events for the controls' Simulate* operations: what a person's mouse and
// keyboard would deliver, sent to the widget through the application's event dispatch,
// so that a simulated action runs through Qt's handling (enabled state, hit test,
// signals) and then the control's own code exactly as a real one does.
#include "ZELDialog_export.h"
#include <QPointF>
#include <QString>
#include <QStyle>
#include <Qt>

class QAbstractButton;
class QWidget;

namespace ZELDlgUserInput {

// A press and a release of the left button at the widget's centre, or at `local`.
ZELDIALOG_EXPORT void Click(QWidget* widget);
ZELDIALOG_EXPORT void ClickAt(QWidget* widget, QPointF local);
// A click on a check box's or radio button's indicator (they take clicks on their
// indicator and text only); `indicator` is the style's sub-element of it.
ZELDIALOG_EXPORT void ClickIndicator(QAbstractButton* button, QStyle::SubElement indicator);
ZELDIALOG_EXPORT void Press(QWidget* widget);
ZELDIALOG_EXPORT void Release(QWidget* widget);
// A key press and release; `text` is what the key types (empty for editing keys).
ZELDIALOG_EXPORT void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
// Each character of `text` typed as one key (a character beyond U+FFFF too).
ZELDIALOG_EXPORT void Type(QWidget* widget, const QString& text);
// The keyboard focus arriving at or leaving the widget.
ZELDIALOG_EXPORT void FocusIn(QWidget* widget);
ZELDIALOG_EXPORT void FocusOut(QWidget* widget);
// A turn of the mouse wheel over the widget's centre, in notches (120 units each,
// positive away from the user).
ZELDIALOG_EXPORT void Wheel(QWidget* widget, int notches);

} // namespace ZELDlgUserInput
