#include "ZELDlgSpinnerView.h"
#include "ZELDlgFieldStyle.h"
#include "ZELDlgSpinner.h"
#include "ZELDlgSpinnerAccessible.h"
#include "ZELDlgSpinnerTestSupport.h"
#include "ZELDlgUserActionScope.h"

#include <QApplication>
#include <QChildEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The sizes a layout sees of a widget: what it prefers, the least and the most it takes,
// from its hints, its own bounds and its size policy.
struct ItemSizes
{
    QSize hint, minimum, maximum;
};

int Least(QSizePolicy::Policy policy, int hint, int minimumHint)
{
    if (policy == QSizePolicy::Ignored)
        return 0;
    return (policy & QSizePolicy::ShrinkFlag) ? minimumHint : std::max(hint, minimumHint);
}

ItemSizes SizesOf(const QWidget* widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint(), minimumHint = widget->minimumSizeHint();
    const QSize own = widget->minimumSize(), bound = widget->maximumSize();
    ItemSizes sizes;
    sizes.hint = hint.expandedTo(minimumHint).boundedTo(bound).expandedTo(own);
    if (policy.horizontalPolicy() == QSizePolicy::Ignored)
        sizes.hint.setWidth(0);
    if (policy.verticalPolicy() == QSizePolicy::Ignored)
        sizes.hint.setHeight(0);
    // An explicit minimum wins over the hints.
    QSize least(Least(policy.horizontalPolicy(), hint.width(), minimumHint.width()),
                Least(policy.verticalPolicy(), hint.height(), minimumHint.height()));
    least = least.boundedTo(bound);
    if (own.width() > 0)
        least.setWidth(own.width());
    if (own.height() > 0)
        least.setHeight(own.height());
    sizes.minimum = least.expandedTo(QSize(0, 0));
    // Without a bound of its own, a widget that may not grow stays at its hint.
    const QSize preferred = hint.expandedTo(minimumHint).expandedTo(own);
    sizes.maximum = bound;
    if (bound.width() == QWIDGETSIZE_MAX && !(policy.horizontalPolicy() & QSizePolicy::GrowFlag))
        sizes.maximum.setWidth(preferred.width());
    if (bound.height() == QWIDGETSIZE_MAX && !(policy.verticalPolicy() & QSizePolicy::GrowFlag))
        sizes.maximum.setHeight(preferred.height());
    return sizes;
}

} // namespace

ZELDlgSpinnerView::ZELDlgSpinnerView(ZELDlgSpinner* host, QWidget* parent) : QWidget(parent), _host(host)
{
    ZELDlgSpinnerAccessible::Install();
    // Hover events reach this widget also while the mouse is over the text field, so the
    // arrow under the mouse is always known (Qt sends no leave when the mouse moves from
    // this widget into its child).
    setAttribute(Qt::WA_Hover, true);
    // The arrows' column: as wide as a tool button showing an arrow, and as high as the
    // widget, whatever the text field's height.
    _arrowWidth = ArrowWidth();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ZELDlgSpinnerView::~ZELDlgSpinnerView() = default;

void ZELDlgSpinnerView::SetField(QWidget* field)
{
    _field = field;
    if (field->parentWidget() != this)
        field->setParent(this);
    _placedSize = QSize();
    updateGeometry();
}

ZELDlgSpinnerView::Split ZELDlgSpinnerView::SplitAt(const QRect& area) const
{
    const int space = area.width();
    const int arrows = _arrowWidth;
    int fieldWidth = 0;
    int columnWidth = arrows;
    int gap = 0; // before the field, and again between the field and the column
    ItemSizes field;
    if (_field)
        field = SizesOf(_field);
    if (!_field) {
        columnWidth = std::min(arrows, space);
    } else if (space >= field.minimum.width() + arrows) {
        // The field takes what the column leaves, up to its largest width; the room it
        // cannot take goes half before it and half between it and the column.
        fieldWidth = std::min(space - arrows, field.maximum.width());
        gap = (space - arrows - fieldWidth) / 2;
    } else {
        // Narrower than the two minimums: the smaller one keeps its minimum and the other
        // takes the rest, down to an even share (the odd pixel to the field).
        const int smaller = std::min(field.minimum.width(), arrows);
        if (2 * smaller < space) {
            fieldWidth = std::min(field.minimum.width(), space - smaller);
            columnWidth = std::min(arrows, space - smaller);
        } else {
            fieldWidth = (space + 1) / 2;
            columnWidth = space / 2;
        }
    }
    const int fieldAt = gap;
    const int columnAt = _field ? gap + fieldWidth + gap : space - columnWidth;
    // Right to left, the row is mirrored: the field at the right, the column at the left.
    const bool mirrored = isRightToLeft();
    auto x = [&](int at, int width) { return area.x() + (mirrored ? space - at - width : at); };
    Split split;
    split.column = QRect(x(columnAt, columnWidth), area.y(), columnWidth, area.height());
    if (_field) {
        // The field's height stays within its bounds, centred in the row.
        const int height = std::min(area.height(), field.maximum.height());
        split.field = QRect(x(fieldAt, fieldWidth), area.y() + (area.height() - height) / 2, fieldWidth, height);
    }
    return split;
}

QSize ZELDlgSpinnerView::sizeHint() const
{
    ensurePolished();
    QSize size(_arrowWidth, 0);
    if (_field) {
        const ItemSizes field = SizesOf(_field);
        const int least = field.minimum.height();
        size = QSize(std::max(field.hint.width(), field.minimum.width()) + _arrowWidth,
                     std::min(std::max(field.hint.height(), least), std::max(field.maximum.height(), least)));
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ZELDlgSpinnerView::minimumSizeHint() const
{
    ensurePolished();
    QSize size(_arrowWidth, 0);
    if (_field) {
        const ItemSizes field = SizesOf(_field);
        size = QSize(field.minimum.width() + _arrowWidth, field.minimum.height());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QRect ZELDlgSpinnerView::Column() const
{
    if (_placedSize == size())
        return _column;
    return SplitAt(contentsRect()).column;
}

void ZELDlgSpinnerView::PlaceField()
{
    const Split split = SplitAt(contentsRect());
    _column = split.column;
    _placedSize = size();
    if (_field && !_field->isHidden())
        _field->setGeometry(split.field);
}

void ZELDlgSpinnerView::Detach()
{
    EndPress();
    _host = nullptr;
}

void ZELDlgSpinnerView::DeliverWheel(ZELDlgSpinner* host, QWheelEvent* event)
{
    ZELDlgUserActionScope scope;
    if (host && host->UserWheel(event->angleDelta().y()))
        event->accept();
    else
        event->ignore();
}

QStyle* ZELDlgSpinnerView::ArrowStyle() const
{
    if (ZELDlgFieldStyle* shared = ZELDlgFieldStyle::Get())
        return shared;
    return style();
}

// What a QToolButton with only an arrow, no focus and the default popup mode tells its
// style, so that the pictures, and the sizes, are the ones such a button gets.
void ZELDlgSpinnerView::InitArrowOption(QStyleOptionToolButton& option, Direction arrow) const
{
    option.initFrom(this);
    option.rect = ArrowRect(arrow);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    // A disabled button's palette speaks for its disabled colour group.
    if (!IsArrowSensitive(arrow)) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    const int icon = ArrowStyle()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    option.iconSize = QSize(icon, icon);
    option.arrowType = arrow > 0 ? Qt::UpArrow : Qt::DownArrow;
    option.features = QStyleOptionToolButton::Arrow | QStyleOptionToolButton::PopupDelay;
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = QStyle::SC_None;
    option.pos = option.rect.topLeft();
    option.font = font();
    // A pressed button keeps the mouse (and counts as under it) until the release; it is
    // down, and active, only while the mouse is over it. Without a press, the arrow under
    // the mouse is the hovered one.
    const bool mouseOver = _pressed ? arrow == _pressed : arrow == _hover;
    const bool down = _held && arrow == _pressed;
    if (mouseOver)
        option.state |= QStyle::State_MouseOver;
    if (down)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (down || (mouseOver && !_pressed))
        option.activeSubControls = QStyle::SC_ToolButton;
}

int ZELDlgSpinnerView::ArrowWidth() const
{
    QStyleOptionToolButton option;
    option.initFrom(this);
    const int icon = ArrowStyle()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    option.iconSize = QSize(icon, icon);
    option.rect.setSize(option.iconSize);
    option.arrowType = Qt::UpArrow;
    option.features = QStyleOptionToolButton::Arrow | QStyleOptionToolButton::PopupDelay;
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.subControls = QStyle::SC_ToolButton;
    option.state |= QStyle::State_Raised;
    return ArrowStyle()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this).width();
}

QRect ZELDlgSpinnerView::ArrowRect(Direction arrow) const
{
    if (!arrow)
        return QRect();
    // Also before the widget was first shown: where the column will go.
    const QRect column = Column();
    const int upper = (column.height() + 1) / 2;
    if (arrow > 0)
        return QRect(column.x(), column.y(), column.width(), upper);
    return QRect(column.x(), column.y() + upper, column.width(), column.height() - upper);
}

ZELDlgSpinnerView::Direction ZELDlgSpinnerView::ArrowAt(QPoint position) const
{
    if (ArrowRect(1).contains(position))
        return 1;
    if (ArrowRect(-1).contains(position))
        return -1;
    return 0;
}

bool ZELDlgSpinnerView::IsArrowSensitive(Direction arrow) const
{
    if (!_host)
        return true;
    return (arrow > 0 ? _host->GetButtonUpSensitivity() : _host->GetButtonDownSensitivity()) == ZELDlgEnable;
}

void ZELDlgSpinnerView::UpdateArrow(Direction arrow)
{
    update(ArrowRect(arrow));
}

void ZELDlgSpinnerView::SetHover(Direction arrow)
{
    if (arrow == _hover)
        return;
    const Direction before = _hover;
    _hover = arrow;
    if (_pressed)
        return; // the look follows the hover again when the press ends
    if (before)
        UpdateArrow(before);
    if (arrow)
        UpdateArrow(arrow);
}

void ZELDlgSpinnerView::StartRepeat(int wait)
{
    _repeatWait = wait;
    _repeat.start(wait, this);
}

void ZELDlgSpinnerView::EndPress()
{
    _repeat.stop();
    _repeatWait = 0;
    if (!_pressed)
        return;
    _pressed = 0;
    _held = false;
    // The pressed arrow comes up, and the other one shows the hover it may have now.
    UpdateArrow(1);
    UpdateArrow(-1);
}

void ZELDlgSpinnerView::ArrowSensitivityChanged(Direction arrow)
{
    if (arrow == _pressed && !IsArrowSensitive(arrow))
        EndPress();
    UpdateArrow(arrow);
}

bool ZELDlgSpinnerView::Step()
{
    if (!_host)
        return false;
    ZELDlgUserActionScope scope;
    _host->UserArrow(_pressed);
    // A listener may have destroyed the spinner: it detached this widget on the way.
    return _host != nullptr;
}

void ZELDlgSpinnerView::StepAndRepeat()
{
    // Held at a bound, the arrow stays down and repeats no more: the value cannot move.
    // An owner that steps the value knows its bound: a press it left the value alone on
    // (at its bound, or a step lost in the value's rounding) is the last.
    const double before = _host ? _host->GetValue() : 0.0;
    if (Step() && _pressed && (_host->GetValue() == before || !_host->CanStep(_pressed)))
        _repeat.stop();
}

bool ZELDlgSpinnerView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // A button held elsewhere (a selection dragged out of the text field) keeps the
        // mouse: nothing else is hovered until it is let go.
        if (_pressed || QApplication::mouseButtons() == Qt::NoButton)
            SetHover(ArrowAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        return true;
    case QEvent::HoverLeave:
        SetHover(0);
        return true;
    case QEvent::LayoutRequest:
        // The field's size hint changed (it asks the widget it is in): the field takes its
        // new place, and this widget's own parent learns of the new hint.
        PlaceField();
        updateGeometry();
        return true;
    case QEvent::Show:
        // The field may have changed while this widget was hidden, without telling it.
        PlaceField();
        break;
    case QEvent::ChildRemoved:
        if (static_cast<QChildEvent*>(event)->child() == _field) {
            _field = nullptr;
            _placedSize = QSize();
            updateGeometry();
        }
        break;
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
        PlaceField();
        updateGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ZELDlgSpinnerView::resizeEvent(QResizeEvent* event)
{
    PlaceField();
    QWidget::resizeEvent(event);
}

void ZELDlgSpinnerView::paintEvent(QPaintEvent* event)
{
    // The text field repaints on every value of a drag, and this widget's part under it
    // with it: no painter for that.
    const QRect rects[] = {ArrowRect(1), ArrowRect(-1)};
    const bool paints[] = {!rects[0].isEmpty() && event->region().intersects(rects[0]),
                           !rects[1].isEmpty() && event->region().intersects(rects[1])};
    if (!paints[0] && !paints[1])
        return;
    QPainter painter(this);
    QStyle* style = ArrowStyle();
    for (int i = 0; i < 2; ++i) {
        if (!paints[i])
            continue;
        QStyleOptionToolButton option;
        InitArrowOption(option, i == 0 ? 1 : -1);
        // Each arrow was a widget of its own: nothing of it reaches its neighbours.
        painter.setClipRect(rects[i]);
        style->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    }
}

void ZELDlgSpinnerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press whose release went elsewhere (to a window that took the mouse) is over.
    EndPress();
    const Direction arrow = ArrowAt(event->position().toPoint());
    // A disabled arrow takes no press: it goes on to the widgets below, as it did past a
    // disabled button.
    if (!arrow || !_host || !IsArrowSensitive(arrow)) {
        event->ignore();
        return;
    }
    event->accept();
    _pressed = arrow;
    _held = true;
    UpdateArrow(arrow);
    StartRepeat(RepeatDelay);
    StepAndRepeat();
}

void ZELDlgSpinnerView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressed) {
        event->ignore();
        return;
    }
    event->accept();
    const bool over = ArrowRect(_pressed).contains(event->position().toPoint());
    if (over == _held)
        return;
    _held = over;
    UpdateArrow(_pressed);
    if (over && _host && _host->CanStep(_pressed))
        StartRepeat(RepeatDelay);
    else
        _repeat.stop();
}

void ZELDlgSpinnerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !_pressed) {
        event->ignore();
        return;
    }
    event->accept();
    EndPress();
}

void ZELDlgSpinnerView::wheelEvent(QWheelEvent* event)
{
    DeliverWheel(_host, event);
}

void ZELDlgSpinnerView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != _repeat.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (!_pressed || !_held || !_host || !_host->AcceptsUserInput() || !IsArrowSensitive(_pressed)) {
        EndPress();
        return;
    }
    StartRepeat(RepeatInterval);
    StepAndRepeat();
}

void ZELDlgSpinnerView::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled())
            EndPress();
        break;
    case QEvent::ActivationChange:
        if (!isActiveWindow())
            EndPress();
        break;
    case QEvent::StyleChange:
        _arrowWidth = ArrowWidth();
        PlaceField();
        updateGeometry();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void ZELDlgSpinnerView::hideEvent(QHideEvent* event)
{
    EndPress();
    _hover = 0;
    QWidget::hideEvent(event);
}

namespace {
ZELDlgSpinnerView* ViewOf(const ZELDlgSpinner* spinner)
{
    return spinner ? dynamic_cast<ZELDlgSpinnerView*>(spinner->GetView()) : nullptr;
}
} // namespace

int ZELDlgSpinnerRepeatWait(const ZELDlgSpinner* spinner)
{
    const ZELDlgSpinnerView* view = ViewOf(spinner);
    return view && view->RepeatTimerId() ? view->RepeatWait() : 0;
}

bool ZELDlgSpinnerFireRepeat(ZELDlgSpinner* spinner)
{
    ZELDlgSpinnerView* view = ViewOf(spinner);
    if (!view || !view->RepeatTimerId())
        return false;
    QTimerEvent tick(view->RepeatTimerId());
    QApplication::sendEvent(view, &tick);
    return true;
}
