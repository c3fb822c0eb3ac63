#include "ZEL2DViewerView.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewerAccessible.h"
#include "ZELDlgUserActionScope.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ZEL2DViewerView::ZEL2DViewerView(ZEL2DViewer* viewer, QWidget* parent) : QWidget(parent), _viewer(viewer)
{
    ZEL2DViewerAccessible::Install();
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
    auto* viewer = static_cast<ZELViewer*>(_viewer);
    const double ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        viewer->Paint(painter);
    } else {
        // A high-density screen: the same picture, each pixel a block of device pixels.
        viewer->RenderToImage(_screenImage, ratio);
        painter.drawImage(QPointF(0, 0), _screenImage);
    }
    if (hasFocus()) {
        // Over the picture, on screen only: RenderToImage paints without it.
        painter.resetTransform();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 0, Qt::DotLine));
        painter.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
}

void ZEL2DViewerView::TakeFocus(bool takes)
{
    setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus);
}

bool ZEL2DViewerView::ForwardKey(QKeyEvent* event)
{
    if (!_viewer)
        return false;
    using Key = ZEL2DKeyEvent::Key;
    ZEL2DKeyEvent e;
    switch (event->key()) {
    case Qt::Key_Left: e.key = Key::Left; break;
    case Qt::Key_Right: e.key = Key::Right; break;
    case Qt::Key_Up: e.key = Key::Up; break;
    case Qt::Key_Down: e.key = Key::Down; break;
    case Qt::Key_PageUp: e.key = Key::PageUp; break;
    case Qt::Key_PageDown: e.key = Key::PageDown; break;
    case Qt::Key_Home: e.key = Key::Home; break;
    case Qt::Key_End: e.key = Key::End; break;
    case Qt::Key_Space: e.key = Key::Space; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: e.key = Key::Enter; break;
    case Qt::Key_Delete: e.key = Key::Delete; break;
    case Qt::Key_Backspace: e.key = Key::Backspace; break;
    case Qt::Key_Tab: e.key = Key::Tab; break;
    case Qt::Key_Backtab: e.key = Key::BackTab; break;
    default: return false;
    }
    // Shortcuts with Ctrl or Alt belong to the window.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    ZELDlgUserActionScope scope;
    return _viewer->DispatchKey(e);
}

bool ZEL2DViewerView::event(QEvent* event)
{
    // Qt moves the focus on Tab before keyPressEvent: a target that uses Tab (between the
    // cursors of a ramp) sees it first, and at its last stop lets the focus move on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && ForwardKey(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ZEL2DViewerView::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab; // tried in event()
    if (!tab && ForwardKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void ZEL2DViewerView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void ZEL2DViewerView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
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
            // The cancel's listener may destroy the control, and this widget with it.
            ZELDlgUserActionScope scope;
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
    if (event->type() == QEvent::PaletteChange && _viewer)
        _viewer->PaletteChanged();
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
