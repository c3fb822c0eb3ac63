#pragma once
// The name that assistive technology reads for a drawn control: the first title found on
// the control or the frames around it (a composite's group title), else the control's name.
#include <string>

class ZELDialog;

std::string ZELRbaAccessibleName(const ZELDialog* control);
