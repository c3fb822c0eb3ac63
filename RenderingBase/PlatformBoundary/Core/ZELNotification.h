#pragma once
// Base of all notification objects. A control makes each of its notifications once,
// owns it, and sends the same object every time; it carries no data of its own.
#include "ZELCore_export.h"
#include "ZELBaseUnknown.h"

#include <cstring>

class ZELCORE_EXPORT ZELNotification : public ZELBaseUnknown
{
public:
    ZELNotification() = default;

    static const char* ClassName() { return "ZELNotification"; }
    // The most derived class's name, used by subscriptions made by class name.
    virtual const char* GetNotificationClassName() const { return ClassName(); }
    // True for this class's name and the names of all its bases.
    virtual bool IsAKindOf(const char* className) const
    {
        return className && std::strcmp(className, ClassName()) == 0;
    }

protected:
    ~ZELNotification() override = default;
};

// Declares a notification class that adds nothing but its name.
#define ZEL_DECLARE_NOTIFICATION(Class, Base)                                           \
    class Class : public Base                                                           \
    {                                                                                   \
    public:                                                                             \
        Class() = default;                                                              \
        static const char* ClassName() { return #Class; }                               \
        const char* GetNotificationClassName() const override { return ClassName(); }   \
        bool IsAKindOf(const char* className) const override                            \
        {                                                                               \
            return (className && std::strcmp(className, ClassName()) == 0)              \
                || Base::IsAKindOf(className);                                          \
        }                                                                               \
                                                                                        \
    protected:                                                                          \
        ~Class() override = default;                                                    \
    }
