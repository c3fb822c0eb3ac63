// Text typed into a spinner that has a unit: ZELDlgUnitText::Read, and the text that the
// spinner writes for what it read. A text is refused (the value left alone) or read as a
// finite value; what is then written in the same unit reads back without refusal when
// its number is finite.
//
// Input: a line with the unit number (any integer, also outside the table), then the
// typed text (a NUL in it is a character like any other).
#include "FuzzSupport.h"

#include "ZELDlgUnitTable.h"
#include "ZELDlgUnitText.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = ZELFuzz::Bytes(data, size);
    const std::string unitLine(ZELFuzz::TakeLine(input));
    const int unit = static_cast<int>(std::strtol(unitLine.c_str(), nullptr, 10));
    const std::string text(input);

    double value = 12345.0;
    if (!ZELDlgUnitText::Read(text, unit, value)) {
        ZEL_FUZZ_CHECK(value == 12345.0, "a refused text leaves the value alone");
        return 0;
    }
    ZEL_FUZZ_CHECK(std::isfinite(value), "an accepted text gives a finite value");

    // What the field then shows reads back: the spinner must accept its own text.
    const std::string shown = ZELDlgUnitText::Write(value, unit, "%g");
    ZEL_FUZZ_CHECK(shown.size() < 128, "a written value is short");
    double again = 0.0;
    // A value read in one unit may be too large to show in a finer one ("1e306 m" in a
    // mm field shows "inf mm"); what can be shown reads back.
    if (std::isfinite(ZELDlgUnitTable::ToShown(value, unit)))
        ZEL_FUZZ_CHECK(ZELDlgUnitText::Read(shown, unit, again), "the written text reads back");
    return 0;
}
