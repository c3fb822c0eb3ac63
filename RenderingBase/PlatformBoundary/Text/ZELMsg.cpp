/*
 * Fills numbered parameters into a message text in one pass over its UTF-8 bytes; no byte of a
 * multi-byte character equals '/', 'p' or a digit, so a character is never split.
 */
#include "ZELMsg.h"

#include <string>

ZELUnicodeString ZELMsg::BuildMessage(const ZELUnicodeString* parameters, int count) const
{
    return Substitute(_text, parameters, count);
}

ZELUnicodeString ZELMsg::Substitute(const ZELUnicodeString& text, const ZELUnicodeString* parameters, int count)
{
    if (!parameters || count < 0)
        count = 0;
    const std::string& in = text.ConvertToUtf8();
    if (count == 0 || in.find("/p") == std::string::npos)
        return text;
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] == '/' && i + 2 < in.size() && in[i + 1] == 'p' && in[i + 2] >= '0' && in[i + 2] <= '9') {
            std::size_t j = i + 2;
            long long n = 0;
            while (j < in.size() && in[j] >= '0' && in[j] <= '9') {
                // Later digits are still consumed but no longer added, so n stays at or below
                // 10,000,009 and a long digit run cannot overflow it.
                if (n <= 1'000'000)
                    n = n * 10 + (in[j] - '0');
                ++j;
            }
            if (n >= 1 && n <= count) {
                out += parameters[n - 1].ConvertToUtf8();
            } else {
                out.append(in, i, j - i);
            }
            i = j;
            continue;
        }
        out += in[i++];
    }
    return ZELUnicodeString(std::move(out));
}
