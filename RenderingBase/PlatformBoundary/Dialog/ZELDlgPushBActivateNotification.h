#pragma once
// Sent by a push button each time the user activates it.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgPushBActivateNotification, ZELNotification);
