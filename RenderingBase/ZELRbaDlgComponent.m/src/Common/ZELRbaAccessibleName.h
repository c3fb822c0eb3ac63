#pragma once
// The name that assistive technology reads for a drawn control, the first of: the name set
// for it (ZELDialog::SetAccessibleName); the text it shows (`shown`, a button's label); its
// title; its tip (short help); the title, then the tip, of the composite around it. A text counts only where it holds a letter or
// a digit, so a "..." button is read by its tip ("Edit colour"), never as "...". Never the
// object name: a control without any of these is read by its role alone.
#include <string>

class ZELDialog;

std::string ZELRbaAccessibleName(const ZELDialog* control, const std::string& shown = std::string());
