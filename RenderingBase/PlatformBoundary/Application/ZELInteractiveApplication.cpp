#include "ZELInteractiveApplication.h"

#include <QApplication>
#include <QCursor>

void ZELInteractiveApplication::SetBusyCursor(int busy)
{
    if (busy) {
        ++_busy;
    } else if (_busy > 0) {
        --_busy;
    }
    ShowCursor(_busy > 0);
    UpdateIdleTimer();
}

void ZELInteractiveApplication::EndOfIdlePass()
{
    // Back in the event loop with nothing to do: whatever was busy has finished.
    _busy = 0;
    ShowCursor(false);
}

namespace {
bool HasCursors() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

void ZELInteractiveApplication::SuspendBusyCursor()
{
    if (_suspended++ == 0 && _shown && !_arrowPushed) {
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        _arrowPushed = true;
    }
}

void ZELInteractiveApplication::ResumeBusyCursor()
{
    if (_suspended == 0)
        return;
    if (--_suspended == 0 && _arrowPushed) {
        QApplication::restoreOverrideCursor();
        _arrowPushed = false;
    }
}

// The override cursors form a stack: the wait cursor at the bottom, the arrow of a
// suspension over it.
void ZELInteractiveApplication::ShowCursor(bool shown)
{
    if (shown == _shown)
        return;
    if (!HasCursors()) {
        _shown = false; // only a widget application has cursors; the count is kept all the same
        return;
    }
    if (shown) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        if (_suspended > 0) {
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            _arrowPushed = true;
        }
    } else {
        if (_arrowPushed)
            QApplication::restoreOverrideCursor();
        _arrowPushed = false;
        QApplication::restoreOverrideCursor();
    }
    _shown = shown;
}
