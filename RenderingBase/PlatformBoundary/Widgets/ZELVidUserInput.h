#pragma once
// Real Qt input for a view, sent through QApplication::sendEvent so that it takes the
// same path as a person's: the view's own event handlers, its signals, then the host.
// A disabled view ignores it, as it would ignore a person. Positions are in the view's
// coordinates. Nothing here waits or needs a display.
#include "ZELWidgets_export.h"
#include <QPoint>
#include <QString>

class QWidget;

class ZELWIDGETS_EXPORT ZELVidUserInput
{
public:
    static void Press(QWidget* view, QPoint at);
    // A move with the left button held (a drag).
    static void Drag(QWidget* view, QPoint to);
    static void Release(QWidget* view, QPoint at);
    // Press and release at the same place.
    static void Click(QWidget* view, QPoint at);
    // Press and release of one key (Qt::Key), with optional modifiers.
    static void Key(QWidget* view, int key, int modifiers = 0);
    // Selects everything in the view's text field, types `text` a character at a time
    // and, when `commit`, presses Return.
    static void Type(QWidget* view, const QString& text, bool commit = true);
    // Gives the view keyboard focus and then takes it away, as clicking elsewhere does.
    static void FocusInAndOut(QWidget* view);
};
