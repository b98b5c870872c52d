#pragma once

#include "base/bytes.h"

namespace vrpki {

// Fills up to 256 bytes from the system's cryptographic random generator.
[[nodiscard]] bool systemEntropy(MutableBytes output);

}  // namespace vrpki
