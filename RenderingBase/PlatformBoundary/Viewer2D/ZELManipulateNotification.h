#pragma once
// Sent by an indicator or a manipulator when the pointer moved while the button is held.
#include "ZELManipulatorNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELManipulateNotification, ZELManipulatorNotification);
