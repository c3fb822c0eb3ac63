#pragma once
// Name and base of each widget class, so that IsA and IsAKindOf work by class name
// without any registry: a chain of static records, one per class, made on first use.
// A meta-class layer can be built on top of it by walking the same chain.
#include "ZELWidgets_export.h"
#include <cstring>

struct ZELWIDGETS_EXPORT ZELVidClassInfo
{
    const char* name;
    const ZELVidClassInfo* base;

    bool IsAKindOf(const char* className) const
    {
        if (!className)
            return false;
        for (const ZELVidClassInfo* c = this; c; c = c->base)
            if (std::strcmp(c->name, className) == 0)
                return true;
        return false;
    }
};

// Inside a class derived from ZELVidWidget: its name and base in the chain.
#define ZEL_VID_DECLARE_CLASS(Class, Base)                                                  \
public:                                                                                     \
    static const ZELVidClassInfo* ClassInfo()                                               \
    {                                                                                       \
        static const ZELVidClassInfo info{#Class, Base::ClassInfo()};                       \
        return &info;                                                                       \
    }                                                                                       \
    static const char* ClassName() { return #Class; }                                       \
    const ZELVidClassInfo* GetClassInfo() const override { return ClassInfo(); }            \
                                                                                            \
private:
