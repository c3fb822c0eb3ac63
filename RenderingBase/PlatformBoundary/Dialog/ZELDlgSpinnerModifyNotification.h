#pragma once
// Sent by a spinner when its value is committed.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgSpinnerModifyNotification, ZELNotification);
