/*
 * Replaces the held text with a number formatted by ZELNumberFormat, and counts the characters of
 * the held UTF-8 text.
 */
#include "ZELUnicodeString.h"
#include "ZELNumberFormat.h"

void ZELUnicodeString::BuildFromNum(double value, const char* format)
{
    _text = ZELNumberFormat::Format(value, format, "%g");
}

void ZELUnicodeString::BuildFromNum(int value, const char* format)
{
    _text = ZELNumberFormat::Format(static_cast<long>(value), format, "%ld");
}

void ZELUnicodeString::BuildFromNum(long value, const char* format)
{
    _text = ZELNumberFormat::Format(value, format, "%ld");
}

int ZELUnicodeString::GetLengthInChar() const
{
    // Characters, not bytes: count the bytes that start a UTF-8 sequence.
    int n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped: C3 A9 41 counts 2.
    for (unsigned char c : _text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}
