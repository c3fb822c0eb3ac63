#pragma once
// Arguments of a widget-framework event. A publisher makes one for each firing and
// hands it to every handler of the event; handlers that need more than "it happened"
// cast it to the publisher's own derived class. It is a notification so that events
// travel through the publisher's callback manager like any other event by name.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELSYPEventArgs, ZELNotification);
