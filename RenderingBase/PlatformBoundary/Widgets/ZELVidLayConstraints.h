#pragma once
// Placement data that a layout keeps for one child. Each layout accepts its own kind
// (a grid takes ZELVidLayGridConstraints) and keeps a copy.
#include "ZELWidgets_export.h"
#include <memory>

class ZELWIDGETS_EXPORT ZELVidLayConstraints
{
public:
    virtual ~ZELVidLayConstraints() = default;
    virtual std::unique_ptr<ZELVidLayConstraints> Clone() const = 0;
};
