#include "ZELRbaAccessibleName.h"
#include "ZELDialog.h"

std::string ZELRbaAccessibleName(const ZELDialog* control)
{
    // Two levels: the control and the composite that holds it, not the page around them.
    int level = 0;
    for (const ZELDialog* d = control; d && level < 2; d = d->GetParent(), ++level)
        if (!d->GetTitle().ConvertToUtf8().empty())
            return d->GetTitle().ConvertToUtf8();
    return control ? std::string(control->GetName().c_str()) : std::string();
}
