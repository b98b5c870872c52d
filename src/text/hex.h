#pragma once

#include <string>

#include "base/bytes.h"

namespace vrpki {

enum class HexCase { kLower, kUpper };

// Two digits for each byte.
std::string toHex(Bytes bytes, HexCase letters);

}  // namespace vrpki
