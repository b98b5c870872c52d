#pragma once

#include <cstddef>

#include "asn1/oids.h"

namespace vrpki {

// Callers know that the handlers keep the algorithm identifiers that they are given in text fields
// of 50 bytes. A text that does not fit is refused like an identifier that is not known, and is
// never cut down to one that is.
inline constexpr size_t kAlgorithmFieldSize = 50;

[[nodiscard]] constexpr bool fitsAlgorithmField(oid::Text text) {
    return text.size() < kAlgorithmFieldSize;
}

}  // namespace vrpki
