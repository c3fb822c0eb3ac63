#pragma once
// Sent by a spinner when its up arrow is pressed.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgSpinnerBtnUpNotification, ZELNotification);
