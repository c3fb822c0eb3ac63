#pragma once
// Sent by a dialog when the user presses its OK button.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgDiaOKNotification, ZELNotification);
