#pragma once
// Sent by a check button when its state changes.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgChkBModifyNotification, ZELNotification);
