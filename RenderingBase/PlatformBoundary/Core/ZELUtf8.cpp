/*
 * Walks text one UTF-8 sequence at a time. SequenceLength judges the sequence at one offset, and
 * both FirstInvalid and Sanitized advance by its result; zero makes the first stop and the second
 * substitute a replacement character.
 */
#include "ZELUtf8.h"

namespace ZELUtf8 {

std::size_t SequenceLength(std::string_view s, std::size_t i)
{
    if (i >= s.size())
        return 0;
    // Plain char may be signed, which would make bytes from 80 up negative and break the range
    // tests.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    // The second byte's range rules out overlong forms (E0, F0), surrogates (ED) and
    // values above U+10FFFF (F4).
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) { n = 3; lo = 0xA0; }
    else if (c >= 0xE1 && c <= 0xEC) n = 3;
    else if (c == 0xED) { n = 3; hi = 0x9F; }
    else if (c >= 0xEE && c <= 0xEF) n = 3;
    else if (c == 0xF0) { n = 4; lo = 0x90; }
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) { n = 4; hi = 0x8F; }
    else return 0;
    // Must come before the reads below, which go up to s[i + n - 1].
    if (i + n > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

std::size_t FirstInvalid(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string Sanitized(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // One byte only, so a valid character after a broken sequence survives: E2 82 41 gives
            // two U+FFFD, then A.
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}

} // namespace ZELUtf8
