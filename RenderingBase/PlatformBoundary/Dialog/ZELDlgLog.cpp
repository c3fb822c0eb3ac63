/*
 * Defines the logging category that the toolkit's warnings go through.
 */
#include "ZELDlgLog.h"

Q_LOGGING_CATEGORY(ZELDlgLog, "zel.dialog")
