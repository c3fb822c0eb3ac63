#pragma once
// Sent by a dialog when the user presses its Apply button.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgDiaAPPLYNotification, ZELNotification);
