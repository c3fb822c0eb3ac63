#pragma once
// Hooks of the widget framework for the project's own suites. Like every header named
// *TestSupport.h it is not installed: the hooks are not part of the framework's interface.
#include "ZELWidgets_export.h"
#include "ZELString.h"

namespace ZELVidWidgetTestSupport {

// The next factory creation (CreateSlider, CreateSpinBox, ...) of a widget with this name
// fails and returns null, once per call. Lets a test check how a composite copes with a
// part that the framework could not make.
ZELWIDGETS_EXPORT void FailNextCreation(const ZELString& name);

} // namespace ZELVidWidgetTestSupport
