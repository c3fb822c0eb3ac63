#pragma once
// One message of a catalog: its key and its text, with parameters still in place.
//
// Parameters in a text are written /p1, /p2, ... /pN. BuildMessage replaces /pN by the
// N-th parameter text when 1 <= N <= count; the digits after "/p" are read as one number,
// so "/p12" is parameter 12, never parameter 1 followed by "2". A "/p" whose number is
// missing or out of range stays in the text as written, so a message given fewer
// parameters than it names shows where they were missing. Parameter texts are inserted
// as they are: a "/p1" inside a parameter is not replaced again.
#include "ZELText_export.h"
#include "ZELString.h"
#include "ZELUnicodeString.h"

class ZELTEXT_EXPORT ZELMsg
{
public:
    ZELMsg() = default;
    ZELMsg(ZELString key, ZELUnicodeString text) : _key(std::move(key)), _text(std::move(text)), _exists(true) {}

    const ZELString& GetKey() const { return _key; }
    // The raw text, parameters not replaced.
    const ZELUnicodeString& GetText() const { return _text; }
    // False for the empty message that a lookup of a missing key gives.
    bool Exists() const { return _exists; }

    // The text with /p1 ... /p<count> replaced by parameters[0 ... count - 1]. A null
    // `parameters` or a negative count is taken as no parameters.
    ZELUnicodeString BuildMessage(const ZELUnicodeString* parameters = nullptr, int count = 0) const;

    // The substitution itself, on any text.
    static ZELUnicodeString Substitute(const ZELUnicodeString& text, const ZELUnicodeString* parameters, int count);

private:
    ZELString _key;
    ZELUnicodeString _text;
    bool _exists = false;
};
