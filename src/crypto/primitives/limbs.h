#pragma once

#include <array>

#include "base/secrets.h"

// Unsigned numbers as runs of 64-bit limbs, least significant first. The lengths of the runs may
// show in the time and the memory accesses of these functions; their values never do. Operands do
// not overlap unless a function says so.
namespace vrpki {

using Limb = uint64_t;
__extension__ using DoubleLimb = unsigned __int128;
using Limbs = std::span<const Limb>;
using MutableLimbs = std::span<Limb>;

template <size_t Size>
using LimbArray = Wiped<std::array<Limb, Size>>;

inline constexpr size_t kLimbBits = 64;
inline constexpr size_t kMaxLimbs = 75;

namespace limbs {

// A mask is all ones for true and zero for false. The optimiser is kept from knowing that, or it
// might turn the arithmetic on a mask back into a branch.
inline Limb maskOf(Limb bit) {
    Limb mask = 0 - bit;
    asm("" : "+r"(mask));
    return mask;
}

inline Limb maskIfLess(Limb a, Limb b) {
    return maskOf(static_cast<Limb>((DoubleLimb{a} - b) >> kLimbBits) & 1);
}

inline Limb maskIfEqual(Limb a, Limb b) {
    return maskIfLess(a ^ b, 1);
}

// Zero beyond the last limb.
inline Limb at(Limbs number, size_t index) {
    return index < number.size() ? number[index] : 0;
}

// The 64 bits from a position upward. The position is no secret.
inline Limb bitsAt(Limbs number, size_t position) {
    const size_t index = position / kLimbBits;
    const DoubleLimb pair = DoubleLimb{at(number, index + 1)} << kLimbBits | at(number, index);
    return static_cast<Limb>(pair >> position % kLimbBits);
}

// Big-endian bytes. fromBytes needs room for all of them; toBytes writes the low ones that fit.
void fromBytes(MutableLimbs number, Bytes bytes);
void toBytes(MutableBytes bytes, Limbs number);

[[nodiscard]] bool isLess(Limbs a, Limbs b);

// In place, over the length of the first operand; they return the carry and the borrow.
Limb add(MutableLimbs sum, Limbs addend, Limb addendMask = ~Limb{0});
Limb subtract(MutableLimbs difference, Limbs subtrahend);

// By less than a limb, over the length of the result, which may be the operand itself.
void shiftLeft(MutableLimbs result, Limbs number, size_t bits);
void shiftRight(MutableLimbs result, Limbs number, size_t bits);

// Writes a.size() + b.size() limbs.
void multiply(MutableLimbs product, Limbs a, Limbs b);

// The divisor's top limb is not zero, and neither operand is longer than kMaxLimbs. Writes
// divisor.size() limbs of remainder, which may overlap the dividend, and, unless `quotient` is
// empty, one limb of quotient more than the dividend is longer than the divisor.
void divide(MutableLimbs quotient, MutableLimbs remainder, Limbs dividend, Limbs divisor);

inline void reduce(MutableLimbs remainder, Limbs number, Limbs modulus) {
    divide({}, remainder, number, modulus);
}

}  // namespace limbs
}  // namespace vrpki
