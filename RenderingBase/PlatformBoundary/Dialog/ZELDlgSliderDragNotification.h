#pragma once
// Sent by a slider-like control while the user drags it (the value is still moving).
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgSliderDragNotification, ZELNotification);
