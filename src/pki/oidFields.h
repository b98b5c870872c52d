#pragma once

#include <cstddef>

#include "asn1/oids.h"
#include "asn1/values.h"

namespace vrpki {

// Callers know that the handlers keep the algorithm identifiers that they are given in text fields
// of 50 bytes. A text that does not fit is refused like an identifier that is not known, and is
// never cut down to one that is.
inline constexpr size_t kAlgorithmFieldSize = 50;

[[nodiscard]] constexpr bool fitsAlgorithmField(oid::Text text) {
    return text.size() < kAlgorithmFieldSize;
}

// A given identifier goes into the DER as it is. One that DER cannot hold as written, of more than
// ten arcs or with an arc of 2^31 or more, is refused like one that is not known: written, it would
// be the empty identifier 06 00, which names nothing.
[[nodiscard]] inline bool isWritableOid(oid::Text text) {
    return !encodeOid(text).empty();
}

}  // namespace vrpki
