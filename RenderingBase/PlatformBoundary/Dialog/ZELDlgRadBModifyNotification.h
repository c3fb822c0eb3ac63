#pragma once
// Sent by the radio button that the user checks (not by the ones it unchecks).
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgRadBModifyNotification, ZELNotification);
