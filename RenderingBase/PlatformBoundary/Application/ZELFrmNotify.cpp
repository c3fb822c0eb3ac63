/*
 * Changes nothing but the resource name, putting its own ahead of the chain inherited from
 * ZELDlgNotify.
 */
#include "ZELFrmNotify.h"

ZELFrmNotify::ZELFrmNotify(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgNotify(parent, name, style)
{
}

ZELFrmNotify::~ZELFrmNotify() = default;

const char* ZELFrmNotify::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELFrmNotify" : ZELDlgNotify::GetResourceFilename(level - 1);
}
