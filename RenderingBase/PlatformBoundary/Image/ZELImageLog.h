#pragma once
// The image library's trace channel, "zel.image": refused images and bad pixel requests
// are reported there as warnings.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(ZELImageLog)
