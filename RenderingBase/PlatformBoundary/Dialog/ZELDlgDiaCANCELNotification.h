#pragma once
// Sent by a dialog when the user presses its Cancel button.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgDiaCANCELNotification, ZELNotification);
