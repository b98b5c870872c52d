#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace vrpki {

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

inline Bytes asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What C would read of the text: all that stands before its first NUL.
constexpr std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Stops at the first difference; secrets are compared with constantTimeEqual.
inline bool equal(Bytes a, Bytes b) {
    return asText(a) == asText(b);
}

inline bool startsWith(Bytes bytes, Bytes head) {
    return asText(bytes).starts_with(asText(head));
}

// Unsigned integers in the first sizeof(Word) bytes at an address.

template <class Word>
constexpr Word loadBigEndian(const uint8_t* bytes) {
    Word word = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < sizeof(Word); ++i) word = static_cast<Word>(word << 8 | bytes[i]);
    return word;
}

template <class Word>
constexpr Word loadLittleEndian(const uint8_t* bytes) {
    Word word = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < sizeof(Word); ++i) word |= static_cast<Word>(Word{bytes[i]} << 8 * i);
    return word;
}

// Whole words, for GCC vectorises neighbouring byte stores into something much slower.
template <class Word>
void storeLittleEndian(uint8_t* bytes, Word word) {
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(bytes, &word, sizeof(Word));
}

template <class Word>
void storeBigEndian(uint8_t* bytes, Word word) {
    storeLittleEndian(bytes, static_cast<Word>(__builtin_bswap64(word) >> (64 - 8 * sizeof(Word))));
}

}  // namespace vrpki
