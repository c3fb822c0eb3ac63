#pragma once
// Sent by a list when its selection is set.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgListSelectNotification, ZELNotification);
