/*
 * Shows an integer slider through a QSlider while the host keeps the value that counts. Mouse and
 * keyboard moves reach UserMoved by the view's valueChanged signal and go on to ChangeValue; the
 * Show methods carry the host's state the other way, with the view's signals blocked so that it
 * does not return as a user move. The view also paints a background band and, while the handle is
 * held down, a box with the magnifier text. The Simulate methods send input to the view, so they
 * take the same path as a real user.
 */
#include "ZELVidCtlSlider.h"
#include "QRNSysTrace.h"
#include "ZELVidSliderMapping.h"
#include "ZELVidUserInput.h"
#include "ZELVidViewImpl.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>

// The QSlider that shows a ZELVidCtlSlider. Qt keeps doing the mouse and the keyboard;
// every value it makes goes to the host, which is the one that decides.
class ZELVidSliderView : public ZELVidView<QSlider>
{
public:
    explicit ZELVidSliderView(ZELVidCtlSlider* host) : ZELVidView<QSlider>(host, Qt::Horizontal)
    {
        QObject::connect(this, &QSlider::valueChanged, this, [this](int value) {
            ZELVidUserActionScope scope;
            if (auto* slider = static_cast<ZELVidCtlSlider*>(Host()))
                slider->UserMoved(value);
        });
        // Pressing or releasing the handle need not change the value, so these repaints are what
        // make the magnifier box appear and vanish at once.
        QObject::connect(this, &QSlider::sliderPressed, this, [this] { update(); });
        QObject::connect(this, &QSlider::sliderReleased, this, [this] { update(); });
    }

    ZELVidCtlSlider* Slider() const { return static_cast<ZELVidCtlSlider*>(Host()); }

    QStyleOptionSlider Options() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return opt;
    }
    QRect HandleRect() const
    {
        const QStyleOptionSlider opt = Options();
        return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    }
    QRect GrooveRect() const
    {
        const QStyleOptionSlider opt = Options();
        return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    }

protected:
    bool event(QEvent* e) override
    {
        // The text is fetched from the host when the tooltip is due, so it shows the current
        // value. Returning true ends the handling here, before QSlider sees the event.
        if (e->type() == QEvent::ToolTip && Slider()) {
            const auto* help = static_cast<QHelpEvent*>(e);
            QToolTip::showText(help->globalPos(), QString::fromUtf8(Slider()->GetValueMagnifier().c_str()), this);
            return true;
        }
        return QSlider::event(e);
    }

    void paintEvent(QPaintEvent* event) override
    {
        ZELVidCtlSlider* slider = Slider();
        if (slider && slider->_background.IsSet()) {
            const ZELVidColor& c = slider->_background;
            // This painter ends with the block, before QSlider::paintEvent opens its own: Qt
            // allows one active painter on a widget at a time. Painting first also puts the band
            // beneath the groove and handle.
            QPainter p(this);
            const bool horizontal = orientation() == Qt::Horizontal;
            const int across = horizontal ? height() : width();
            // The ratio applies to the thickness of the widget: 20 pixels at 0.5 give a band of 10
            // that starts at 5. The lower limit of 1 keeps a thin line even at ratio 0.
            const int band = std::max(1, static_cast<int>(std::lround(across * slider->_backgroundRatio)));
            const int start = (across - band) / 2;
            const QRect r = horizontal ? QRect(0, start, width(), band) : QRect(start, 0, band, height());
            p.fillRect(r, QColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()));
        }
        QSlider::paintEvent(event);
        if (slider && isSliderDown()) {
            QPainter p(this);
            const QRect handle = HandleRect();
            const QString text = QString::fromUtf8(slider->GetValueMagnifier().c_str());
            const QRect box = fontMetrics().boundingRect(text).adjusted(-2, -1, 2, 1);
            QRect at(QPoint(0, 0), box.size());
            at.moveCenter(handle.center());
            // The box sits just above the handle but not past the widget's top edge. With a box 14
            // high, a handle top of 30 puts the bottom at 29; a handle top of 4 would give 3, so
            // 13 is used and the box starts at 0, over the handle.
            at.moveBottom(std::max(at.height() - 1, handle.top() - 1));
            p.fillRect(at, palette().toolTipBase());
            p.setPen(palette().toolTipText().color());
            p.drawText(at, Qt::AlignCenter, text);
        }
    }
};

ZELVidCtlSlider* ZELVidCtlSlider::CreateSlider(ZELCommand* parent, const ZELString& name)
{
    if (ConsumeCreationFailure(name))
        return nullptr;
    return new ZELVidCtlSlider(parent, name);
}

ZELVidCtlSlider::ZELVidCtlSlider(ZELCommand* parent, const ZELString& name)
    : ZELVidCtlAbstractSlider(parent, name, ZELVidNoView{})
{
    auto* view = new ZELVidSliderView(this);
    {
        const QSignalBlocker block(view);
        // With tracking on, valueChanged comes during a drag and not just at its end, so the host
        // follows the handle as it moves.
        view->setTracking(true);
    }
    // The view must be set before the Show calls below, because they reach it through View() and
    // return without effect when there is none.
    SetView(view);
    ShowRange();
    ShowSteps();
    ShowValue();
    ShowMagnifier();
}

ZELVidCtlSlider::~ZELVidCtlSlider() = default;

ZELVidSliderView* ZELVidCtlSlider::View() const
{
    return static_cast<ZELVidSliderView*>(GetView());
}

// Passes a value made by the view to the host, then compares the two, since QSlider has already
// moved its handle by the time its signal arrives.
void ZELVidCtlSlider::UserMoved(int value)
{
    // Hold the widget: a handler of the change may destroy the panel it sits in.
    ZELRef<ZELVidCtlSlider> hold(this);
    ChangeValue(value, ZELVidChangeOrigin::User);
    // The host may have refused or held the value: the view shows what the host has.
    if (ZELVidSliderView* view = View(); view && view->value() != GetValue())
        ShowValue();
}

void ZELVidCtlSlider::ShowValue()
{
    ZELVidSliderView* view = View();
    if (!view)
        return;
    // Without the block, setValue would emit valueChanged and a program change would come back
    // through UserMoved marked as the user's.
    const QSignalBlocker block(view);
    view->setValue(GetValue());
}

void ZELVidCtlSlider::ShowRange()
{
    ZELVidSliderView* view = View();
    if (!view)
        return;
    const QSignalBlocker block(view);
    // Qt wants its minimum below its maximum: a reversed slider is a normal QSlider
    // drawn and driven the other way round.
    const bool reversed = GetMinimumValue() > GetMaximumValue();
    // A slider from 100 to 0 becomes a QSlider of 0 ... 100 with both inversions on, so 100 sits
    // at the left when horizontal and the keys follow the picture.
    view->setRange(std::min(GetMinimumValue(), GetMaximumValue()), std::max(GetMinimumValue(), GetMaximumValue()));
    view->setInvertedAppearance(reversed);
    view->setInvertedControls(reversed);
    // setRange may have moved Qt's own value to fit the new ends, so the host's value is put back
    // within the same signal block.
    view->setValue(GetValue());
}

void ZELVidCtlSlider::ShowSteps()
{
    ZELVidSliderView* view = View();
    if (!view)
        return;
    const QSignalBlocker block(view);
    // The host's steps are unsigned and Qt's are int: 3000000000 is cut to INT_MAX here, where a
    // bare cast would turn it negative.
    view->setSingleStep(static_cast<int>(std::min<unsigned int>(GetSingleStep(), INT_MAX)));
    view->setPageStep(static_cast<int>(std::min<unsigned int>(GetPageStep(), INT_MAX)));
}

void ZELVidCtlSlider::ShowOrientation()
{
    ZELVidSliderView* view = View();
    if (!view)
        return;
    const QSignalBlocker block(view);
    view->setOrientation(GetOrientation() == ZELVidOrientation::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

void ZELVidCtlSlider::ShowMagnifier()
{
    // The tooltip reads the magnifier when it is asked for (see the view's event), so a
    // value change costs no text here unless the magnifier is on screen.
    ZELVidSliderView* view = View();
    if (view && view->isSliderDown())
        view->update();
}

void ZELVidCtlSlider::SetBarSize(float size)
{
    // The negated comparison also catches NaN, which is not above 0; infinity needs the second
    // test.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        ZELHostTrace().Error("%s.SetBarSize: %g is not a size", GetName().c_str(), static_cast<double>(size));
        return;
    }
    _barSize = size;
}

void ZELVidCtlSlider::SetTickInterval(int interval)
{
    // A negative interval becomes 0, which leaves the spacing of the ticks to Qt.
    _tickInterval = std::max(interval, 0);
    if (ZELVidSliderView* view = View())
        view->setTickInterval(_tickInterval);
}

void ZELVidCtlSlider::SetTickPosition(ZELVidTickPosition position)
{
    switch (position) {
    case ZELVidNoTicks:
    case ZELVidTicksAbove:
    case ZELVidTicksBelow:
    case ZELVidTicksBothSides:
        break;
    default:
        ZELHostTrace().Error("%s.SetTickPosition: %d is not a tick position", GetName().c_str(),
                             static_cast<int>(position));
        return;
    }
    _tickPosition = position;
    // The number is passed on as it is, so the four accepted positions have to keep the same
    // numeric values as QSlider::TickPosition.
    if (ZELVidSliderView* view = View())
        view->setTickPosition(static_cast<QSlider::TickPosition>(position));
}

void ZELVidCtlSlider::SetBackgroundColor(const ZELVidColor& color)
{
    _background = color;
    if (ZELVidSliderView* view = View())
        view->update();
}

void ZELVidCtlSlider::SetBackgroundSquareHeightRatio(float ratio)
{
    if (std::isnan(ratio)) {
        ZELHostTrace().Error("%s.SetBackgroundSquareHeightRatio: not a number", GetName().c_str());
        return;
    }
    // NaN has to be refused before this, as std::clamp would let it through to the band
    // computation in paintEvent. Infinity becomes 1.
    _backgroundRatio = std::clamp(ratio, 0.0f, 1.0f);
    if (ZELVidSliderView* view = View())
        view->update();
}

QPoint ZELVidCtlSlider::GetHandleCenterFor(int value) const
{
    ZELVidSliderView* view = View();
    if (!view)
        return {};
    const QRect groove = view->GrooveRect();
    const QRect handle = view->HandleRect();
    if (GetOrientation() == ZELVidOrientation::Horizontal) {
        // The handle's near edge travels the groove less the handle's own length: a groove of 200
        // and a handle of 20 leave 180 pixels. Half the handle is added afterwards to get from
        // that edge to the centre.
        const int span = groove.width() - handle.width();
        const int x = groove.x() + ZELVidSliderMapping::OffsetFromValue(GetMinimumValue(), GetMaximumValue(), value, span);
        return {x + handle.width() / 2, handle.center().y()};
    }
    // Vertical: pixels grow downwards and the maximum sits at the top.
    const int span = groove.height() - handle.height();
    const int y = groove.y() + ZELVidSliderMapping::OffsetFromValue(GetMaximumValue(), GetMinimumValue(), value, span);
    return {handle.center().x(), y + handle.height() / 2};
}

// Drags the handle by mouse events from the current value's position to that of `value`. A slider
// whose two ends are equal is refused, as its handle has nowhere to go. True means that the drag
// was sent, not that the host ended at `value`.
bool ZELVidCtlSlider::SimulateUserDrag(int value)
{
    ZELVidSliderView* view = View();
    if (!CanTakeUserInput() || !view->isEnabled() || GetMinimumValue() == GetMaximumValue())
        return false;
    const QPoint from = GetHandleCenterFor(GetValue());
    const QPoint to = GetHandleCenterFor(value);
    // A listener of the move may destroy the view (with the dialog that holds the slider).
    const QPointer<ZELVidSliderView> target(view);
    ZELVidUserInput::Press(target, from);
    // The drag goes on only if the press took hold of the handle and the view outlived it;
    // QPointer turns null when the view is destroyed.
    if (!target || !target->isSliderDown())
        return false;
    ZELVidUserInput::Drag(target, to);
    ZELVidUserInput::Release(target, to);
    return true;
}

void ZELVidCtlSlider::SimulateUserKey(int qtKey)
{
    if (CanTakeUserInput())
        ZELVidUserInput::Key(View(), qtKey);
}

const char* ZELVidCtlSlider::GetResourceFilename(int level) const
{
    // Level 0 or below names this class, and each level above that goes one class up: level 1 asks
    // the base for its level 0.
    return level <= 0 ? "ZELVidCtlSlider" : ZELVidCtlAbstractSlider::GetResourceFilename(level - 1);
}
