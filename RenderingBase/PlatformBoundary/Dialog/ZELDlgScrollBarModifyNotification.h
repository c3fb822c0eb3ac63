#pragma once
// Sent by a scroll bar when its position is committed (a step, a page, the end of a drag).
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgScrollBarModifyNotification, ZELNotification);
