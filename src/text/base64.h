#pragma once

#include <optional>

#include "base/bytes.h"

// RFC 4648, on one line. The caller provides the room, for the data may be a key.
namespace vrpki::base64 {

constexpr size_t encodedSize(size_t dataSize) {
    return (dataSize + 2) / 3 * 4;
}

constexpr size_t decodedSizeLimit(size_t textSize) {
    return textSize / 4 * 3;
}

// `text` has encodedSize bytes.
void encode(Bytes data, MutableBytes text);

// `data` has decodedSizeLimit bytes; the result is how many of them count. Blanks, line ends, NULs,
// hyphens and the PEM boundaries of certificates and RSA keys are skipped, and an incomplete last
// group is dropped. Any other character or boundary is a failure.
std::optional<size_t> decode(std::string_view text, MutableBytes data);

}  // namespace vrpki::base64
