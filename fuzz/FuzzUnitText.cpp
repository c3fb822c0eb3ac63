// The scalar wheel's value text: any value in any unit (rows of the table, the three
// feet-and-inches units and numbers outside the table) with any caller's format. The text
// must fit the shared 64-byte buffer, end between UTF-8 characters, and never use a
// format that is not safe.
//
// Input: a first line with the value (strtod), a second with the unit number (strtol,
// clamped to the int range), then the format text (up to its first NUL).
#include "FuzzSupport.h"

#include "ZELNumberFormat.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaUnitText.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = ZELFuzz::Bytes(data, size);
    const std::string valueText = ZELFuzz::CString(ZELFuzz::TakeLine(input));
    const std::string unitText = ZELFuzz::CString(ZELFuzz::TakeLine(input));
    const std::string format = ZELFuzz::CString(input);
    const double value = std::strtod(valueText.c_str(), nullptr);
    const long unitNumber = std::strtol(unitText.c_str(), nullptr, 10);
    const int unit = unitNumber > INT_MAX ? INT_MAX : unitNumber < INT_MIN ? INT_MIN : static_cast<int>(unitNumber);

    // The function takes a writable format; it must not write into it.
    std::vector<char> writable(format.begin(), format.end());
    writable.push_back('\0');
    const bool formatIsUtf8 = ZELFuzz::IsValidUtf8(format);

    for (int u : {unit, 50, 51, 52, 13, 25, -1, ZELRbaScalarWheel::UnitCount}) {
        const char* text = ZELRbaScalarWheel::WriteStringValue(value, static_cast<ZELDlgControl::ZELDlgUnit>(u),
                                                                writable.data());
        ZEL_FUZZ_CHECK(text != nullptr, "always a text");
        const std::size_t length = std::strlen(text);
        ZEL_FUZZ_CHECK(length < static_cast<std::size_t>(ZELRbaUnitText::TextSize), "fits the shared buffer");
        ZEL_FUZZ_CHECK(std::strcmp(writable.data(), format.c_str()) == 0, "the format is left as it was");
        if (formatIsUtf8 || !ZELNumberFormat::IsSafeWithText(format.c_str()))
            ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(std::string_view(text, length)), "a text of whole characters");
    }
    (void)ZELRbaScalarWheel::WriteStringValue(value, ZELDlgControl::LengthFeetInch64, nullptr);
    (void)ZELRbaScalarWheel::WriteStringValue(value, static_cast<ZELDlgControl::ZELDlgUnit>(25), nullptr);
    return 0;
}
