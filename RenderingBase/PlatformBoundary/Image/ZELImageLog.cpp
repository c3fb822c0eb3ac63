#include "ZELImageLog.h"

Q_LOGGING_CATEGORY(ZELImageLog, "zel.image")
