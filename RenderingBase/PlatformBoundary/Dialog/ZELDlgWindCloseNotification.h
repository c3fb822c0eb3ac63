#pragma once
// Sent by a dialog when the user closes its window.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgWindCloseNotification, ZELNotification);
