/*
 * Signed arithmetic on a sign and a fixed array of limbs. Most operations let the limbs routines
 * fill the array, then call trim to set the length and sign, and the comparisons rely on that
 * trimmed form. Remainder, inverse and gcd are built on divide, while modularPower prefers
 * Montgomery arithmetic and falls back on square and multiply.
 */
#include "crypto/primitives/BigNum.h"

#include <bit>
#include <utility>

#include "crypto/primitives/montgomery.h"

namespace vrpki {

BigNum::BigNum(Limbs magnitude) {
    std::ranges::copy(magnitude, limbs_.begin());
    trim(magnitude.size(), false);
}

BigNum& BigNum::trim(size_t size, bool negative) {
    used_ = size;
    while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
    // A negative zero would compare as less than zero and unequal to it.
    negative_ = negative && used_ > 0;
    return *this;
}

BigNum BigNum::fromBytes(Bytes bytes) {
    const size_t size = (bytes.size() + sizeof(Limb) - 1) / sizeof(Limb);
    BigNum number;
    limbs::fromBytes(MutableLimbs(number.limbs_).first(size), bytes);
    return number.trim(size, false);
}

size_t BigNum::toBytes(MutableBytes bytes) const {
    limbs::toBytes(bytes.first(byteCount()), limbs());
    return byteCount();
}

size_t BigNum::bitCount() const {
    return isZero() ? 0 : used_ * kLimbBits - std::countl_zero(limbs().back());
}

BigNum BigNum::lowBits(size_t count) const {
    BigNum result = *this;
    const size_t top = count / kLimbBits;
    if (top >= used_) return result;
    // When the count is a multiple of the limb size the mask is 0, which clears this limb, and
    // trim then drops it.
    result.limbs_[top] &= (Limb{1} << count % kLimbBits) - 1;
    return result.trim(top + 1, negative_);
}

uint32_t BigNum::moduloWord(uint32_t divisor) const {
    Limb rest = 0;
    for (size_t i = used_; i-- > 0;) {
        // The rest stays below the divisor, so it fits in the upper half of the double limb while
        // the next limb comes in below.
        rest = static_cast<Limb>((DoubleLimb{rest} << kLimbBits | limbs_[i]) % divisor);
    }
    return static_cast<uint32_t>(rest);
}

std::strong_ordering compareMagnitudes(const BigNum& a, const BigNum& b) {
    // Without zero limbs on top, the longer number is the larger one.
    if (a.used_ != b.used_) return a.used_ <=> b.used_;
    const Limbs x = a.limbs(), y = b.limbs();
    return std::lexicographical_compare_three_way(x.rbegin(), x.rend(), y.rbegin(), y.rend());
}

std::strong_ordering operator<=>(const BigNum& a, const BigNum& b) {
    // The operands are swapped because false orders before true: a negative a must come out as
    // less.
    if (a.negative_ != b.negative_) return b.negative_ <=> a.negative_;
    return a.negative_ ? compareMagnitudes(b, a) : compareMagnitudes(a, b);
}

BigNum operator+(const BigNum& a, const BigNum& b) {
    const bool aIsSmaller = std::is_lt(compareMagnitudes(a, b));
    const BigNum& smaller = aIsSmaller ? a : b;
    BigNum sum = aIsSmaller ? b : a;
    const auto total = MutableLimbs(sum.limbs_).first(sum.used_ + 1);
    // The limb above the number may hold an old value, since lowBits shortens a number without
    // clearing what lies beyond.
    total.back() = 0;
    if (a.negative_ == b.negative_) {
        limbs::add(total, smaller.limbs());
    } else {
        // Taking the smaller magnitude from the larger cannot borrow past the top, and the larger
        // one gives the sign: 3 + -5 becomes -(5 - 3). Equal magnitudes leave zero, whose sign
        // trim clears.
        limbs::subtract(total, smaller.limbs());
    }
    return sum.trim(total.size(), sum.negative_);
}

BigNum operator*(const BigNum& a, const BigNum& b) {
    BigNum product;
    limbs::multiply(product.limbs_, a.limbs(), b.limbs());
    return product.trim(a.used_ + b.used_, a.negative_ != b.negative_);
}

BigNum BigNum::operator<<(size_t bits) const {
    if (isZero()) return {};
    BigNum result;
    const size_t skipped = bits / kLimbBits;
    // The extra limb takes the bits pushed out of the top one.
    const auto shifted = MutableLimbs(result.limbs_).subspan(skipped, used_ + 1);
    limbs::shiftLeft(shifted, limbs(), bits % kLimbBits);
    return result.trim(skipped + shifted.size(), negative_);
}

BigNum BigNum::operator>>(size_t bits) const {
    BigNum result;
    // The limit keeps a shift beyond the number's length in range; nothing is kept then and the
    // result is zero.
    const Limbs kept = limbs().subspan(std::min(bits / kLimbBits, used_));
    limbs::shiftRight(MutableLimbs(result.limbs_).first(kept.size()), kept, bits % kLimbBits);
    return result.trim(kept.size(), negative_);
}

std::optional<BigNum::Division> divide(const BigNum& dividend, const BigNum& divisor) {
    if (divisor.isZero()) return {};
    BigNum::Division result;
    auto& [quotient, remainder] = result;
    limbs::divide(quotient.limbs_, remainder.limbs_, dividend.limbs(), divisor.limbs());
    // For -7 divided by 2 the quotient is -3 and the remainder -1.
    quotient.trim(dividend.used_, dividend.negative_ != divisor.negative_);
    remainder.trim(divisor.used_, dividend.negative_);
    return result;
}

BigNum operator%(const BigNum& dividend, const BigNum& divisor) {
    // For a zero divisor value() throws std::bad_optional_access.
    return divide(dividend, divisor).value().remainder;
}

BigNum modularPower(const BigNum& base, const BigNum& exponent, const BigNum& modulus) {
    const BigNum reduced = base % modulus;
    if (modulus.isOdd() && modulus.bitCount() <= montgomery::kMaxModulusBits) {
        const montgomery::Power power{reduced.limbs(), exponent.limbs(), modulus.limbs()};
        return BigNum(montgomery::fastestKernel().secretPower(power));
    }
    // The reduction matters for modulus 1, where even the power with exponent zero must be 0.
    BigNum result = BigNum(1) % modulus;
    for (size_t bit = exponent.bitCount(); bit-- > 0;) {
        result = result.squared() % modulus;
        if (exponent.testBit(bit)) result = modularMultiply(result, reduced, modulus);
    }
    return result;
}

// Euclid's algorithm, keeping for each remainder the factor by which `number` gives it.
std::optional<BigNum> modularInverse(const BigNum& number, const BigNum& modulus) {
    if (number.isNegative() || modulus <= 0) return {};
    BigNum rest = modulus, nextRest = number % modulus;
    BigNum factor = 0, nextFactor = 1;
    // Ends when nextRest is zero, as divide then fails. For 3 modulo 7 the rests are 7, 3, 1, 0
    // and the factors 0, 1, -2, 7; rest 1 goes with -2, which becomes 5, and 3 * 5 is 1 modulo 7.
    while (const auto step = divide(rest, nextRest)) {
        rest = std::exchange(nextRest, step->remainder);
        factor = std::exchange(nextFactor, factor - step->quotient * nextFactor);
    }
    if (rest != 1) return {};
    return factor.isNegative() ? factor + modulus : factor;
}

BigNum gcd(const BigNum& a, const BigNum& b) {
    BigNum rest = a, nextRest = b;
    while (!nextRest.isZero()) rest = std::exchange(nextRest, rest % nextRest);
    // The last rest can be negative: for 4 and -4 it is -4.
    return rest.magnitude();
}

}  // namespace vrpki
