#pragma once
// Sent by a repeating push button at each repetition while the user holds it down.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgPushBRepetitiveNotification, ZELNotification);
