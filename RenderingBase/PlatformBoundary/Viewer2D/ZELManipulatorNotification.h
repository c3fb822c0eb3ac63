#pragma once
// Base of the notifications of indicators and manipulators (begin, manipulate, end,
// edit, activate; see ZELManipulator), with the manipulator that sent it.
#include "ZELViewer2D_export.h"
#include "ZELVueNotification.h"

class ZELManipulator;

class ZELVIEWER2D_EXPORT ZELManipulatorNotification : public ZELVueNotification
{
public:
    ZELManipulatorNotification() = default;

    static const char* ClassName() { return "ZELManipulatorNotification"; }
    const char* GetNotificationClassName() const override { return ClassName(); }
    bool IsAKindOf(const char* className) const override
    {
        return (className && std::strcmp(className, ClassName()) == 0) || ZELVueNotification::IsAKindOf(className);
    }

    ZELManipulator* GetManipulator() const { return _manipulator; }
    void SetManipulator(ZELManipulator* manipulator) { _manipulator = manipulator; }

protected:
    ~ZELManipulatorNotification() override = default;

private:
    ZELManipulator* _manipulator = nullptr;
};
