#include "ZELRbaColorRampNotification.h"

ZEL_IMPLEMENT_META_CLASS(ZELRbaColorRampNotification, ZELNotification)

ZELRbaColorRampNotification::ZELRbaColorRampNotification(int eventName, int cursorIndex)
    : _eventName(eventName), _cursorIndex(cursorIndex)
{
}

ZELRbaColorRampNotification::ZELRbaColorRampNotification(const ZELRbaColorRampNotification& other)
    : ZELNotification(other), _eventName(other._eventName), _cursorIndex(other._cursorIndex)
{
}

ZELRbaColorRampNotification& ZELRbaColorRampNotification::operator=(const ZELRbaColorRampNotification& other)
{
    _eventName = other._eventName;
    _cursorIndex = other._cursorIndex;
    return *this;
}

ZELRbaColorRampNotification::~ZELRbaColorRampNotification() = default;
