#pragma once

#include <ostream>
#include <random>

#include "crypto/primitives/BigNum.h"
#include "support/bytes.h"

namespace vrpki {
namespace test {

inline BigNum number(std::string_view hexDigits) {
    return BigNum::fromBytes(unhex(hexDigits));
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
    std::vector<Limb> limbs(size);
    for (Limb& limb : limbs) {
        const Limb choices[] = {0, 1, kTop - 1, kTop, ~Limb{1}, ~Limb{0}, random(), random() >> 20};
        limb = choices[random() % std::size(choices)];
    }
    limbs.back() = std::max<Limb>(limbs.back(), 1);
    return BigNum(limbs);
}

}  // namespace test

inline void PrintTo(const BigNum& number, std::ostream* out) {
    *out << (number.isNegative() ? "-0x" : "0x") << test::hex(test::bytesOf(number));
}

}  // namespace vrpki
