#pragma once
// The full path of the application picture `name` ("Format_not_supported.jpg"), found on
// the resource search path (ZELResourceLocator: ZELResourcePath, then resources/), or an
// empty string when no resource directory holds it. Names that could reach outside the
// resource directories are refused there.
#include "ZELImage_export.h"
#include "ZELString.h"

ZELIMAGE_EXPORT ZELString ZELGetImagePathName(const char* name);
