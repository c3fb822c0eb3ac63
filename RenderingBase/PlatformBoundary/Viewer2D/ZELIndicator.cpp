/*
 * Has the viewer that holds an indicator forget it on destruction, so no pointer to it stays
 * behind.
 */
#include "ZELIndicator.h"
#include "ZELViewer.h"

ZELIndicator::ZELIndicator(ZELCommand* father, const ZELString& name) : ZELManipulator(father, name) {}

ZELIndicator::~ZELIndicator()
{
    if (_installedIn)
        _installedIn->ForgetIndicator(this);
}

ZELBaseUnknown* ZELIndicator::SendCommandSpecificObject(const char*, ZELNotification*)
{
    return nullptr;
}
