#include "ZEL2DViewerView.h"
#include "ZEL2DViewer.h"
#include "ZELDlgUserActionScope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ZEL2DViewerView::ZEL2DViewerView(ZEL2DViewer* viewer, QWidget* parent) : QWidget(parent), _viewer(viewer)
{
    // We paint every pixel ourselves.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    int w = 1, h = 1;
    _viewer->GetGraphicSize(w, h);
    if (_viewer->IsResizable()) {
        setMinimumSize(1, 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        resize(w, h);
    } else {
        setFixedSize(w, h);
    }
}

QSize ZEL2DViewerView::sizeHint() const
{
    int w = 1, h = 1;
    if (_viewer)
        _viewer->GetGraphicSize(w, h);
    return QSize(w, h);
}

void ZEL2DViewerView::paintEvent(QPaintEvent*)
{
    if (!_viewer)
        return;
    QPainter painter(this);
    static_cast<ZELViewer*>(_viewer)->Paint(painter);
}

void ZEL2DViewerView::resizeEvent(QResizeEvent* event)
{
    if (_viewer)
        static_cast<ZELViewer*>(_viewer)->ViewResized(event->size().width(), event->size().height());
}

void ZEL2DViewerView::Forward(QMouseEvent* event, int type)
{
    if (!_viewer)
        return;
    ZEL2DMouseEvent e;
    e.type = static_cast<ZEL2DMouseEvent::Type>(type);
    switch (event->button()) {
    case Qt::LeftButton:
        e.button = ZEL2DMouseEvent::Button::Left;
        break;
    case Qt::MiddleButton:
        e.button = ZEL2DMouseEvent::Button::Middle;
        break;
    case Qt::RightButton:
        e.button = ZEL2DMouseEvent::Button::Right;
        break;
    default:
        e.button = ZEL2DMouseEvent::Button::None;
        break;
    }
    e.device = ZELMathPoint2D(event->position().x(), event->position().y());
    ZELDlgUserActionScope scope;
    if (_viewer->DispatchMouse(e))
        event->accept();
    else
        event->ignore();
}

void ZEL2DViewerView::FollowGesture()
{
    const bool inProgress = _viewer && _viewer->IsGestureInProgress();
    QWidget* window = inProgress ? this->window() : nullptr;
    if (window == _watchedWindow)
        return;
    if (_watchedWindow)
        _watchedWindow->removeEventFilter(this);
    _watchedWindow = window;
    if (window)
        window->installEventFilter(this);
}

void ZEL2DViewerView::LoseMouse()
{
    // Qt is in the middle of its own work (enabling or hiding a tree of widgets, blocking
    // windows for a modal one), and the receiver's listener may destroy widgets: the
    // cancel comes on the next pass of the event loop (a modal window's loop runs it at
    // once). Changes made through the dialog objects cancel at once, through the viewer.
    // Without a gesture there is nothing to cancel, and nothing is posted.
    if (!_viewer || !_viewer->IsGestureInProgress())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_viewer)
                _viewer->CancelGesture();
        },
        Qt::QueuedConnection);
}

bool ZEL2DViewerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _watchedWindow) {
        switch (event->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            LoseMouse();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZEL2DViewerView::hideEvent(QHideEvent* event)
{
    LoseMouse();
    QWidget::hideEvent(event);
}

void ZEL2DViewerView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        LoseMouse();
    QWidget::changeEvent(event);
}

void ZEL2DViewerView::mousePressEvent(QMouseEvent* event)
{
    Forward(event, int(ZEL2DMouseEvent::Type::Press));
}

void ZEL2DViewerView::mouseMoveEvent(QMouseEvent* event)
{
    Forward(event, int(ZEL2DMouseEvent::Type::Move));
}

void ZEL2DViewerView::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event, int(ZEL2DMouseEvent::Type::Release));
}

void ZEL2DViewerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Forward(event, int(ZEL2DMouseEvent::Type::DoubleClick));
}

void ZEL2DViewerView::wheelEvent(QWheelEvent* event)
{
    if (!_viewer)
        return;
    ZEL2DMouseEvent e;
    e.type = ZEL2DMouseEvent::Type::Wheel;
    e.button = ZEL2DMouseEvent::Button::None;
    e.device = ZELMathPoint2D(event->position().x(), event->position().y());
    e.notches = event->angleDelta().y() / 120.0;
    ZELDlgUserActionScope scope;
    if (_viewer->DispatchMouse(e))
        event->accept();
    else
        event->ignore();
}
