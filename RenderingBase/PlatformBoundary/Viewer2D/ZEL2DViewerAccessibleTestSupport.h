#pragma once
// For the suites: what the viewers announce to assistive technology, which Qt delivers to
// nobody on the offscreen platform (it has no accessibility bridge).
#include "ZELViewer2D_export.h"

class QAccessibleEvent;

using ZEL2DAnnouncementObserver = void (*)(const QAccessibleEvent& event);
// Every announcement goes to `observe` too (null: to none).
ZELVIEWER2D_EXPORT void ZEL2DObserveAnnouncements(ZEL2DAnnouncementObserver observe);
