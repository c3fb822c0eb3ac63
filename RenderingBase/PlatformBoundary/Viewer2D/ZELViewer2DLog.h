#pragma once
// The 2D viewer toolkit's trace channel, "zel.viewer2d": refused calls (bad sizes, bad
// indexes, a representation added where it cannot go) are reported there as warnings.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(ZELViewer2DLog)
