/*
 * Gives a ZELNotification subclass its meta class, with default construction and destruction.
 */
#include "ZELRbaTextureModifyNotification.h"

ZEL_IMPLEMENT_META_CLASS(ZELRbaTextureModifyNotification, ZELNotification)

ZELRbaTextureModifyNotification::ZELRbaTextureModifyNotification() = default;

ZELRbaTextureModifyNotification::~ZELRbaTextureModifyNotification() = default;
