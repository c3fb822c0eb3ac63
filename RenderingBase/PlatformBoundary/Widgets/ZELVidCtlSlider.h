#pragma once
// The framework's slider: the model of ZELVidCtlAbstractSlider shown by a QSlider.
//
// Look: ticks (position and interval, as Qt's), a background band behind the groove
// (a colour, possibly translucent, whose height is a ratio of the view's height; none
// until a colour is set), and the magnifier text over the handle while it is dragged.
// The bar size is kept for styles that draw the groove themselves; the Qt view keeps
// its style's groove.
//
// Acting as the user (tests): SimulateUserDrag presses the handle, drags it to the
// pixel of a value and releases it; SimulateUserKey presses a key on the view. Both use
// the view's current geometry: lay the view out first (show the root view) so that the
// groove has the length a person would see. A value a drag cannot reach at that length
// gives the nearest one, as it would for a person.
#include "ZELWidgets_export.h"
#include "ZELVidColor.h"
#include "ZELVidCtlAbstractSlider.h"

#include <QPoint>

enum ZELVidTickPosition
{
    ZELVidNoTicks = 0,
    ZELVidTicksAbove = 1, // left of a vertical slider
    ZELVidTicksBelow = 2, // right of a vertical slider
    ZELVidTicksBothSides = 3,
};

class ZELVidSliderView;

class ZELWIDGETS_EXPORT ZELVidCtlSlider : public ZELVidCtlAbstractSlider
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlSlider, ZELVidCtlAbstractSlider)

public:
    // A new slider under `parent`, or null when the framework cannot make it.
    static ZELVidCtlSlider* CreateSlider(ZELCommand* parent, const ZELString& name);
    ZELVidCtlSlider(ZELCommand* parent, const ZELString& name);

    // Not-a-number and sizes not above 0 are refused (kept as they were).
    void SetBarSize(float size);
    float GetBarSize() const { return _barSize; }
    // Negative intervals count as 0 (Qt then picks one from the steps).
    void SetTickInterval(int interval);
    int GetTickInterval() const { return _tickInterval; }
    // Values outside the enumeration are refused.
    void SetTickPosition(ZELVidTickPosition position);
    ZELVidTickPosition GetTickPosition() const { return _tickPosition; }
    void SetBackgroundColor(const ZELVidColor& color);
    // The band's colour; "no colour" until one is set.
    ZELVidColor GetBackgroundColor() const { return _background; }
    // Held within 0 ... 1; not-a-number is refused.
    void SetBackgroundSquareHeightRatio(float ratio);
    float GetBackgroundSquareHeightRatio() const { return _backgroundRatio; }

    // ---- Acting as the user ----
    // Returns false when the view could not take the press (no view, disabled, empty
    // range); GetValue() then tells what the drag reached.
    bool SimulateUserDrag(int value);
    void SimulateUserKey(int qtKey);
    // Where the handle's centre is for `value`, in view pixels, by the model's mapping.
    QPoint GetHandleCenterFor(int value) const;

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidCtlSlider() override;

    void ShowValue() override;
    void ShowRange() override;
    void ShowSteps() override;
    void ShowOrientation() override;
    void ShowMagnifier() override;

private:
    friend class ZELVidSliderView;
    ZELVidSliderView* View() const;
    void UserMoved(int value);

    float _barSize = 1.0f;
    int _tickInterval = 0;
    ZELVidTickPosition _tickPosition = ZELVidNoTicks;
    ZELVidColor _background;
    float _backgroundRatio = 1.0f;
};
