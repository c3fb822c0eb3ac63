#pragma once
// Sent by a list when the user activates one of its lines.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgListActivateNotification, ZELNotification);
