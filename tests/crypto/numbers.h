#pragma once

#include <ostream>
#include <random>

#include "crypto/primitives/BigNum.h"
#include "support/bytes.h"
#include "text/hex.h"

namespace vrpki {
namespace test {

// These need no heap, for tests/emulated/. Spaces between the digits are skipped.
inline BigNum number(std::string_view hexDigits) {
    std::array<uint8_t, BigNum::kMaxBits / 8> bytes;
    return BigNum::fromBytes(Bytes(bytes).first(fromSeparatedHex(hexDigits, bytes.data())));
}

inline Blob bytesOf(const BigNum& number) {
    Blob bytes(number.byteCount());
    number.toBytes(bytes);
    return bytes;
}

inline BigNum powerOfTwo(size_t exponent) {
    return BigNum(1) << exponent;
}

// A number of exactly `size` limbs, many of them at the edges where carries and estimates go wrong.
inline BigNum awkwardNumber(std::mt19937_64& random, size_t size) {
    constexpr Limb kTop = Limb{1} << 63;
    LimbArray<kMaxLimbs> limbs;
    for (Limb& limb : MutableLimbs(limbs).first(size)) {
        const Limb choices[] = {0, 1, kTop - 1, kTop, ~Limb{1}, ~Limb{0}, random(), random() >> 20};
        limb = choices[random() % std::size(choices)];
    }
    limbs[size - 1] = std::max<Limb>(limbs[size - 1], 1);
    return BigNum(Limbs(limbs).first(size));
}

}  // namespace test

inline void PrintTo(const BigNum& number, std::ostream* out) {
    *out << (number.isNegative() ? "-0x" : "0x") << test::hex(test::bytesOf(number));
}

}  // namespace vrpki
