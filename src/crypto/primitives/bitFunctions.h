#pragma once

// The bitwise functions of the hash rounds, written so that little waits for `x`, the newest word.
namespace vrpki {

// Where x has a one, the bit of y; elsewhere that of z.
template <class Word>
constexpr Word choose(Word x, Word y, Word z) {
    return z ^ (x & (y ^ z));
}

template <class Word>
constexpr Word parity(Word x, Word y, Word z) {
    return x ^ (y ^ z);
}

template <class Word>
constexpr Word majority(Word x, Word y, Word z) {
    return (y & z) + (x & (y ^ z));
}

}  // namespace vrpki
