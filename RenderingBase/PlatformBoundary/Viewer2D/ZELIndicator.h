#pragma once
// An indicator: a manipulator that stands for the viewer's whole drawing area rather
// than for a representation. A viewer holds up to two (ZELViewer::SetIndicator):
//   placement 1, the foreground indicator: it takes every gesture of the viewer, before
//                any manipulator (the graphic controls' "fgIndicator");
//   placement 0, the background indicator: it takes the gestures that no manipulator
//                takes (a navigable viewer's default indicator).
// The viewer only points at its indicators: their maker owns them. An indicator that is
// destroyed leaves its viewer; a viewer that is destroyed leaves its indicators alive.
#include "ZELViewer2D_export.h"
#include "ZELManipulator.h"

class ZELBaseUnknown;
class ZELNotification;
class ZELViewer;

class ZELVIEWER2D_EXPORT ZELIndicator : public ZELManipulator
{
public:
    // How the indicator treats selections with a modifier key; 0 (single selection) is
    // the only behaviour drawn from it today, the value is kept.
    void SetMultiSelBehavior(int behavior) { _multiSelBehavior = behavior; }
    int GetMultiSelBehavior() const { return _multiSelBehavior; }

    // An object of the class named `className` about the current gesture, with one
    // reference for the caller, or null when the indicator has none of that class.
    // `notification` is the notification being handled (it may be null).
    virtual ZELBaseUnknown* SendCommandSpecificObject(const char* className, ZELNotification* notification);

    ZELViewer* GetInstalledViewer() const { return _installedIn; }

protected:
    ZELIndicator(ZELCommand* father, const ZELString& name);
    ~ZELIndicator() override;

private:
    friend class ZELViewer;
    ZELViewer* _installedIn = nullptr;
    int _multiSelBehavior = 0;
};
