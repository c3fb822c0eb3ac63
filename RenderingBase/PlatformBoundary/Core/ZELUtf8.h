#pragma once
// Well-formed UTF-8, for the readers of outside text (configuration, catalogs, styles):
// overlong forms, surrogates and values above U+10FFFF are not well formed.
#include "ZELCore_export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ZELUtf8 {

// The length of the sequence that starts at text[i] (1 to 4), or 0 when it is not well
// formed or is cut by the end of the text.
ZELCORE_EXPORT std::size_t SequenceLength(std::string_view text, std::size_t i);

// The offset of the first byte that is not part of a well-formed sequence, or npos.
ZELCORE_EXPORT std::size_t FirstInvalid(std::string_view text);

inline bool IsValid(std::string_view text)
{
    return FirstInvalid(text) == std::string_view::npos;
}

// `text` with each byte that is not part of a well-formed sequence replaced by U+FFFD:
// outside text made fit for a message.
ZELCORE_EXPORT std::string Sanitized(std::string_view text);

} // namespace ZELUtf8
