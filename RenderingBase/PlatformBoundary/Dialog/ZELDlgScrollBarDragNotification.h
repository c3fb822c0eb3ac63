#pragma once
// Sent by a scroll bar while the user drags its box.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgScrollBarDragNotification, ZELNotification);
