/*
 * Adds only a class identity and a resource name to the plain control, leaving all other behaviour
 * to ZELVidCtl.
 */
#include "ZELVidCtlTweaker.h"

ZELVidCtlTweaker::ZELVidCtlTweaker() : ZELVidCtl() {}

ZELVidCtlTweaker::ZELVidCtlTweaker(ZELCommand* parent, const ZELString& name) : ZELVidCtl(parent, name) {}

ZELVidCtlTweaker::~ZELVidCtlTweaker() = default;

const char* ZELVidCtlTweaker::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlTweaker" : ZELVidCtl::GetResourceFilename(level - 1);
}
