#pragma once
// The plain functions ZELRbaDlgComponent exports.
//
// The builder factories follow the pattern "fctCreate" + class name + "SYPMetaClassBuilder",
// under which the widget framework's introspection finds them; the library enters them in
// the class dictionary (ZELFillDictionary) under the class name + "SYPMetaClassBuilder" when
// it is loaded, and calls none of them itself. Each returns a new builder, owned by the
// caller, that has created the class's meta-class with its property table, or null when
// it cannot be allocated.
#include "ZELRbaDlgComponent_export.h"

class ZELSYPMetaClassBuilder;

extern "C" {
ZELRBADLGCOMPONENT_EXPORT ZELSYPMetaClassBuilder* fctCreateZELRbaUIScalarSoftHardRangeSYPMetaClassBuilder();
ZELRBADLGCOMPONENT_EXPORT ZELSYPMetaClassBuilder* fctCreateZELRbaUIScalarRatioSYPMetaClassBuilder();
// The library's marker: 1, always.
ZELRBADLGCOMPONENT_EXPORT int MERIDOT_OPX2_INTERNAL_ZELRbaDlgComponent();
}
