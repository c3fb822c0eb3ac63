/*
 * Keeps a scroll position model in step with a QScrollBar in both directions. The setters change
 * the model, and ShowModel pushes it to the bar with signals blocked. User input travels the other
 * way: the bar's signals reach UserMoved and UserReleased, which update the model and notify the
 * father. Both count what they accept in _actions, which the Simulate methods compare to tell
 * whether the input was taken.
 */
#include "ZELDlgScrollBar.h"
#include "ZELDlgLog.h"
#include "ZELDlgScrollBarDragNotification.h"
#include "ZELDlgScrollBarModifyNotification.h"
#include "ZELDlgUserActionScope.h"

#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

ZELDlgScrollBar::ZELDlgScrollBar(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style),
      _modifyNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgScrollBarModifyNotification)),
      _dragNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgScrollBarDragNotification))
{
    auto* bar = new QScrollBar((style & ZELDlgScrVertical) ? Qt::Vertical : Qt::Horizontal, GetViewParent());
    QObject* context = GetSignalContext();
    QObject::connect(bar, &QScrollBar::valueChanged, context, [this](int v) {
        ZELDlgUserActionScope scope;
        UserMoved(v);
    });
    QObject::connect(bar, &QScrollBar::sliderReleased, context, [this] {
        ZELDlgUserActionScope scope;
        UserReleased();
    });
    SetView(bar);
    // Comes after SetView, because ShowModel reaches the bar through the view.
    ShowModel();
}

ZELDlgScrollBar::~ZELDlgScrollBar() = default;

QScrollBar* ZELDlgScrollBar::GetScrollBar() const
{
    return static_cast<QScrollBar*>(GetView());
}

const char* ZELDlgScrollBar::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgScrollBar" : ZELDlgControl::GetResourceFilename(level - 1);
}

HRESULT ZELDlgScrollBar::SetScrollRange(int minimum, int maximum)
{
    if (minimum > maximum) {
        qCWarning(ZELDlgLog, "%s: scroll range %d .. %d refused", GetName().c_str(), minimum, maximum);
        return E_INVALIDARG;
    }
    _min = minimum;
    _max = maximum;
    ShowModel();
    return S_OK;
}

void ZELDlgScrollBar::GetScrollRange(int& minimum, int& maximum) const
{
    minimum = _min;
    maximum = _max;
}

HRESULT ZELDlgScrollBar::SetScrollBoxSize(int size)
{
    if (size < 0) {
        qCWarning(ZELDlgLog, "%s: scroll box size %d refused", GetName().c_str(), size);
        return E_INVALIDARG;
    }
    _boxSize = size;
    ShowModel();
    return S_OK;
}

HRESULT ZELDlgScrollBar::SetScrollPos(int position, int notify)
{
    // An unchanged position sends nothing, even with notify set.
    if (position == _position)
        return S_FALSE;
    _position = position;
    ShowModel();
    if (notify)
        SendNotification(GetFather(), _modifyNotification.get());
    return S_OK;
}

void ZELDlgScrollBar::ShowModel()
{
    QScrollBar* bar = GetScrollBar();
    if (!bar)
        return;
    // Without the block, setRange and setValue could emit valueChanged, and a program's change
    // would come back through UserMoved as a user's.
    QSignalBlocker block(bar);
    // The last position at which the box still fits; computed in 64 bits so that
    // extreme ranges cannot overflow.
    const long long last = std::max<long long>(_min, static_cast<long long>(_max) - _boxSize);
    // With range 0 .. 100 and box 20, last is 80: a _position of 95 shows at 80 and stays 95 in
    // the model. A box larger than the range gives last = _min, so the bar cannot move.
    bar->setRange(_min, static_cast<int>(last));
    bar->setPageStep(std::max(_boxSize, 1));
    bar->setValue(static_cast<int>(std::clamp<long long>(_position, _min, last)));
}

void ZELDlgScrollBar::UserMoved(int position)
{
    if (!AcceptsUserInput()) {
        // The bar has already moved by now, so refused input puts it back to the model's position.
        ShowModel();
        return;
    }
    _position = position;
    ++_actions;
    SendNotification(GetFather(), GetScrollBar()->isSliderDown() ? _dragNotification.get() : _modifyNotification.get());
}

void ZELDlgScrollBar::UserReleased()
{
    if (!AcceptsUserInput())
        return;
    // The position was stored by the last UserMoved; a release without any movement still
    // notifies.
    ++_actions;
    SendNotification(GetFather(), _modifyNotification.get());
}

bool ZELDlgScrollBar::SimulateUserDrag(std::initializer_list<int> positions)
{
    QScrollBar* bar = GetScrollBar();
    if (!bar->isEnabled())
        return false;
    // A listener may destroy this control during the drag. The token outlives it, and the return
    // tests it before reading _actions; guard does the same for the bar between positions.
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    QPointer<QScrollBar> guard(bar);
    bar->setSliderDown(true);
    for (int p : positions)
        if (guard)
            bar->setSliderPosition(p);
    if (guard)
        bar->setSliderDown(false);
    return !*alive || _actions != before;
}

bool ZELDlgScrollBar::SimulateUserAction(QAbstractSlider::SliderAction action)
{
    QScrollBar* bar = GetScrollBar();
    if (!bar->isEnabled())
        return false;
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    bar->triggerAction(action);
    return !*alive || _actions != before;
}
