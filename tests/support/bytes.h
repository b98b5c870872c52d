#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

namespace vrpki::test {

using Blob = std::vector<uint8_t>;

// Spaces between the digits are skipped.
Blob unhex(std::string_view digits);

// Lower case, without spaces.
std::string hex(Bytes bytes);

inline Blob blob(Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

inline Blob blob(std::string_view text) {
    return blob(asBytes(text));
}

// 0, 1, 2 and so on, with a period that no block size divides.
inline void fillRamp(MutableBytes bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
}

inline Blob ramp(size_t size) {
    Blob bytes(size);
    fillRamp(bytes);
    return bytes;
}

// The length of an input as the C functions take it.
template <class Range>
uint32_t lengthOf(const Range& range) {
    return static_cast<uint32_t>(std::size(range));
}

// DER put together without the library's help: the parts under one tag.
Blob tlv(uint8_t tag, const std::vector<Blob>& parts);

}  // namespace vrpki::test
