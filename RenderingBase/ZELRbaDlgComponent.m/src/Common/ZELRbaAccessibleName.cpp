#include "ZELRbaAccessibleName.h"
#include "ZELDialog.h"

namespace {
// A letter or a digit somewhere (any character beyond ASCII counts as one).
bool Says(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))
            return true;
    return false;
}
} // namespace

std::string ZELRbaAccessibleName(const ZELDialog* control, const std::string& shown)
{
    if (!control)
        return std::string();
    if (std::string set = control->GetAccessibleName().ConvertToUtf8(); Says(set))
        return set;
    if (Says(shown))
        return shown;
    // Its own title and tip, then those of the composite that holds it (two levels, not
    // the page around them).
    for (const ZELDialog* d = control; d; d = d == control ? control->GetParent() : nullptr)
        for (const ZELUnicodeString* text : {&d->GetTitle(), &d->GetShortHelp()})
            if (const std::string& t = text->ConvertToUtf8(); Says(t))
                return t;
    return std::string();
}
