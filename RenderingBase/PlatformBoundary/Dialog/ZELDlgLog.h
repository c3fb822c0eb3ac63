#pragma once
// The dialog toolkit's trace channel, "zel.dialog": refused calls and bad resources are
// reported there (as warnings), so that a caller's mistake leaves a clear line.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(ZELDlgLog)
