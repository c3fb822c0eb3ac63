#pragma once
// Sent by an indicator or a manipulator when a click: a release within a few pixels of its press.
#include "ZELManipulatorNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELActivateNotification, ZELManipulatorNotification);
