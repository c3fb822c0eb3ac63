#pragma once
// Sent by an indicator or a manipulator when the button was released.
#include "ZELManipulatorNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELEndManipulateNotification, ZELManipulatorNotification);
