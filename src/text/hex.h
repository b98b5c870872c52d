#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"

namespace vrpki {

enum class HexCase { kLower, kUpper };

// Two digits for each byte.
std::string toHex(Bytes bytes, HexCase letters);

// The value of the digits modulo 2^32; nothing if a character is not a digit.
std::optional<uint32_t> hexNumber(std::string_view digits);

// One byte for each two characters, and for a last single one: the value of its leading digits.
void fromHexPairs(std::string_view text, MutableBytes bytes);

// Skips blanks and commas, takes any other character for a digit and drops an odd last one.
// Returns the number of bytes, at most half the text's length.
size_t fromSeparatedHex(std::string_view text, uint8_t* bytes);

}  // namespace vrpki
