/*
 * Wraps a std::string whose contents are plain bytes, with no check of their encoding. A null
 * pointer reads as empty both when constructing and when comparing, so the stored text never has a
 * null state of its own.
 */
#pragma once
// The platform's 8-bit string: control names, resource keys, catalog names, file names.
#include "ZELCore_export.h"
#include <string>
#include <string_view>

class ZELCORE_EXPORT ZELString
{
public:
    ZELString() = default;
    ZELString(const char* text) : _text(text ? text : "") {}
    ZELString(std::string text) : _text(std::move(text)) {}
    ZELString(std::string_view text) : _text(text) {}

    const char* CastToCharPtr() const { return _text.c_str(); }
    const char* c_str() const { return _text.c_str(); }
    const std::string& str() const { return _text; }
    // Bytes, not characters: "é" held as UTF-8 (C3 A9) gives 2.
    int GetLengthInChar() const { return static_cast<int>(_text.size()); }
    // Same test as IsEmpty, since construction turns a null pointer into empty text.
    bool IsNull() const { return _text.empty(); }
    bool IsEmpty() const { return _text.empty(); }

    ZELString& Append(const ZELString& other) { _text += other._text; return *this; }
    ZELString operator+(const ZELString& other) const { return ZELString(_text + other._text); }
    ZELString& operator+=(const ZELString& other) { return Append(other); }

    friend bool operator==(const ZELString& a, const ZELString& b) { return a._text == b._text; }
    friend bool operator==(const ZELString& a, const char* b) { return a._text == (b ? b : ""); }
    friend auto operator<=>(const ZELString& a, const ZELString& b) { return a._text <=> b._text; }

private:
    std::string _text;
};
