/*
 * Implements the meta class of a ZELNotification subclass whose constructor and destructor are
 * defaulted.
 */
#include "ZELRbaWidgetNotification.h"

ZEL_IMPLEMENT_META_CLASS(ZELRbaWidgetNotification, ZELNotification)

ZELRbaWidgetNotification::ZELRbaWidgetNotification() = default;

ZELRbaWidgetNotification::~ZELRbaWidgetNotification() = default;
