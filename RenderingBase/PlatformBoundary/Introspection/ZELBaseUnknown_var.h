#pragma once
// A handle that holds one reference on a counted object, or nothing (a null handle).
// Boxed property values travel in it: ZELBaseUnknown_var::Adopt(p) takes over a
// reference the caller already owns, ZELBaseUnknown_var(p) takes a new one.
#include "ZELBaseUnknown.h"

using ZELBaseUnknown_var = ZELRef<ZELBaseUnknown>;
