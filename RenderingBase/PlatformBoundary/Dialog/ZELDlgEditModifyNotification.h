#pragma once
// Sent by a text field when its text is committed.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELDlgEditModifyNotification, ZELNotification);
