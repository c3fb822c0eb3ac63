#pragma once
// Sent by an indicator or a manipulator when a double click (it takes the place of the second press).
#include "ZELManipulatorNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELEditNotification, ZELManipulatorNotification);
