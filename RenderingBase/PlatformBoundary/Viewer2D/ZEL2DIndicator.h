#pragma once
// The indicator of a 2D viewpoint: it reports the pointer in that viewpoint's model
// units. Made with its father (who receives its notifications), a name, the viewpoint
// (usually the viewer's GetMain2DViewpoint()) and two indication styles (1 and 1: the
// pointer as a point of the plane; the values are kept), then installed with
// ZELViewer::SetIndicator.
//
// GetIndication() is a pure translation whose vector is the pointer at the last gesture
// step (the origin before the first); SendCommandSpecificObject with
// ZEL2DIndication::ClassName() gives the same point as a new ZEL2DIndication.
#include "ZELViewer2D_export.h"
#include "ZELIndicator.h"
#include "ZELMathTransformation2D.h"

class ZEL2DViewpoint;

class ZELVIEWER2D_EXPORT ZEL2DIndicator : public ZELIndicator
{
public:
    ZEL2DIndicator(ZELCommand* father, const ZELString& name, ZEL2DViewpoint* viewpoint, int indicationStyle = 1,
                   int planeStyle = 1);

    const ZELMathTransformation2D& GetIndication() const { return _indication; }
    // Null once the viewpoint's viewer is destroyed.
    ZEL2DViewpoint* GetViewpoint() const { return _viewpoint; }
    int GetIndicationStyle() const { return _indicationStyle; }
    int GetPlaneStyle() const { return _planeStyle; }

    ZELBaseUnknown* SendCommandSpecificObject(const char* className, ZELNotification* notification) override;

protected:
    ~ZEL2DIndicator() override;
    void Track(const ZEL2DGesture& gesture) override;

private:
    friend class ZEL2DViewpoint;
    ZEL2DViewpoint* _viewpoint;
    int _indicationStyle;
    int _planeStyle;
    ZELMathTransformation2D _indication;
};
