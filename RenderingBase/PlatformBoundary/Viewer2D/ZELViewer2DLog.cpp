/*
 * Defines the logging category that the header only declares.
 */
#include "ZELViewer2DLog.h"

Q_LOGGING_CATEGORY(ZELViewer2DLog, "zel.viewer2d")
