#pragma once
// The toolkit's scroll bar.
//
// Model: a range min .. max, a box size s (the visible part, also the page step) and a
// position, the box's first unit. The box fits when the position lies in
// min .. max - s; the position is kept as the program set it (an owner may check it
// against the range and write it back), and the Qt scroll bar shows it clamped.
// SetScrollRange refuses min > max, SetScrollBoxSize a negative size.
//
// The user moves the box by dragging it (a drag notification for each position on the
// way, then a modify notification at the release), or by a click on an arrow or on the
// trough (one modify notification each). Both go to the father. SetScrollPos sends the
// modify notification only with a non-zero notify flag, when the position changed.
//
// Style bits (others are kept in GetStyle without effect):
//   ZELDlgScrVertical 0x80000  a vertical scroll bar (otherwise horizontal)
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"
#include "ZELNotification.h"

#include <QAbstractSlider>

class QScrollBar;

constexpr ZELUInt64 ZELDlgScrVertical = 0x80000;

class ZELDIALOG_EXPORT ZELDlgScrollBar : public ZELDlgControl
{
public:
    ZELDlgScrollBar(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgScrollBar() override;

    HRESULT SetScrollRange(int minimum, int maximum);
    void GetScrollRange(int& minimum, int& maximum) const;
    HRESULT SetScrollBoxSize(int size);
    int GetScrollBoxSize() const { return _boxSize; }
    HRESULT SetScrollPos(int position, int notify = 0);
    int GetScrollPos() const { return _position; }

    ZELNotification* GetScrollBarModifyNotification() const { return _modifyNotification.get(); }
    ZELNotification* GetScrollBarDragNotification() const { return _dragNotification.get(); }

    // Acting as the user through the Qt scroll bar's own input operations (the ones its
    // mouse handling calls): a drag of the box through `positions` then its release, or
    // one action (a step or a page, e.g. QAbstractSlider::SliderSingleStepAdd). True when
    // the scroll bar took it.
    bool SimulateUserDrag(std::initializer_list<int> positions);
    bool SimulateUserAction(QAbstractSlider::SliderAction action);

    QScrollBar* GetScrollBar() const;
    const char* GetResourceFilename(int level) const override;

private:
    void ShowModel();
    void UserMoved(int position);
    void UserReleased();

    int _min = 0, _max = 0, _boxSize = 0, _position = 0;
    int _actions = 0;
    ZELRef<ZELNotification> _modifyNotification, _dragNotification;
};
