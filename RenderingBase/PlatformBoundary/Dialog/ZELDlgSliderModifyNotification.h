#pragma once
// Sent by a slider-like control when a change of its value is complete.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgSliderModifyNotification, ZELNotification);
