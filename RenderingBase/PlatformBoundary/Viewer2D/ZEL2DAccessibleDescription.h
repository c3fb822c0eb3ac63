#pragma once
// What assistive technology is told about a drawn control: its role, its name, its value
// and range, and whether it is checked. The viewer adds the states that Qt knows (focused,
// disabled, hidden). A keyboard target fills one on demand (ZEL2DKeyboardTarget::Describe).
#include "ZELViewer2D_export.h"

#include <string>

struct ZELVIEWER2D_EXPORT ZEL2DAccessibleDescription
{
    enum class Role { Graphic, Slider, PushButton, CheckBox, Dial, List };

    Role role = Role::Graphic;
    // UTF-8: the control's title or label.
    std::string name;
    // The value text read out; empty: the value as a number.
    std::string valueText;
    bool hasValue = false;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    bool checkable = false;
    bool checked = false;
};
