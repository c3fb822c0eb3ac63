#pragma once
// Sent by a spinner when its down arrow is pressed.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgSpinnerBtnDownNotification, ZELNotification);
