#pragma once
// Sent by a framework button to its father each time it is clicked.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELVidClickNotification, ZELNotification);
