#pragma once
// Sent by an indicator or a manipulator when the viewer dropped its gesture before the
// release: the viewer (or a parent) was disabled or hidden, a modal window opened, the
// window lost the mouse, or the viewer went away. It carries the last pointer position.
#include "ZELManipulatorNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELCancelManipulateNotification, ZELManipulatorNotification);
