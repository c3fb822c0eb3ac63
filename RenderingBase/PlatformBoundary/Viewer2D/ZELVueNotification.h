#pragma once
// Base of the notifications that a viewer's mouse handling sends: it carries the pick
// path of the gesture (what lay under the pointer when the gesture began) and the
// pointer's position.
//
// The sender keeps one object per kind and fills it again for every gesture step, so
// what it carries is valid while the notification is being delivered.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"
#include "ZELNotification.h"
#include "ZELRepPath.h"

class ZELVIEWER2D_EXPORT ZELVueNotification : public ZELNotification
{
public:
    ZELVueNotification() = default;

    static const char* ClassName() { return "ZELVueNotification"; }
    const char* GetNotificationClassName() const override { return ClassName(); }
    bool IsAKindOf(const char* className) const override
    {
        return (className && std::strcmp(className, ClassName()) == 0) || ZELNotification::IsAKindOf(className);
    }

    // The pick path, or null when the gesture began where no representation was hit.
    ZELRepPath* GetPickPath() { return _path.IsEmpty() ? nullptr : &_path; }
    const ZELRepPath* GetPickPath() const { return _path.IsEmpty() ? nullptr : &_path; }
    // The pointer in the model units of the viewer's main viewpoint.
    const ZELMathPoint2D& GetPoint() const { return _point; }

    // For the sender.
    void SetPickPath(const ZELRepPath& path) { _path = path; }
    void SetPoint(const ZELMathPoint2D& point) { _point = point; }

protected:
    ~ZELVueNotification() override = default;

private:
    ZELRepPath _path;
    ZELMathPoint2D _point;
};
