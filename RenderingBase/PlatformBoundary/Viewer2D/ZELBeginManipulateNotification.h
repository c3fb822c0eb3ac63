#pragma once
// Sent by an indicator or a manipulator when a mouse button went down over the manipulator's area.
#include "ZELManipulatorNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELBeginManipulateNotification, ZELManipulatorNotification);
