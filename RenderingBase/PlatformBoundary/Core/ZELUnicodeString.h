#pragma once
// The platform's text string (labels, tooltips, values as text), held as UTF-8.
#include "ZELCore_export.h"
#include "ZELString.h"

#include <string>

class ZELCORE_EXPORT ZELUnicodeString
{
public:
    ZELUnicodeString() = default;
    ZELUnicodeString(const char* utf8) : _text(utf8 ? utf8 : "") {}
    ZELUnicodeString(std::string utf8) : _text(std::move(utf8)) {}
    explicit ZELUnicodeString(const ZELString& s) : _text(s.str()) {}

    // Writes a number with a printf-style format. The format must hold exactly one
    // conversion of the number's kind (see ZELNumberFormat); otherwise "%g" (or "%d")
    // is used, so a caller's format can never make the formatter misbehave.
    void BuildFromNum(double value, const char* format = "%g");
    void BuildFromNum(float value, const char* format = "%g") { BuildFromNum(static_cast<double>(value), format); }
    void BuildFromNum(int value, const char* format = "%d");
    void BuildFromNum(long value, const char* format = "%ld");

    const std::string& ConvertToUtf8() const { return _text; }
    const char* c_str() const { return _text.c_str(); }
    ZELString ConvertToChar() const { return ZELString(_text); }
    int GetLengthInChar() const;
    bool IsEmpty() const { return _text.empty(); }

    ZELUnicodeString& Append(const ZELUnicodeString& other) { _text += other._text; return *this; }
    ZELUnicodeString operator+(const ZELUnicodeString& other) const { return ZELUnicodeString(_text + other._text); }
    ZELUnicodeString& operator+=(const ZELUnicodeString& other) { return Append(other); }

    friend bool operator==(const ZELUnicodeString& a, const ZELUnicodeString& b) { return a._text == b._text; }
    friend bool operator==(const ZELUnicodeString& a, const char* b) { return a._text == (b ? b : ""); }

private:
    std::string _text;
};
