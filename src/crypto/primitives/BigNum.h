#pragma once

#include <compare>
#include <optional>

#include "crypto/primitives/limbs.h"

namespace vrpki {

// A signed integer that lives in place and is wiped when it goes. No operation checks the
// capacity: whoever takes a number from outside limits its length first. The time of an operation
// depends on the values; see montgomery.h for the arithmetic on secrets.
class BigNum {
public:
    static constexpr size_t kMaxBits = kMaxLimbs * kLimbBits;

    BigNum() = default;
    BigNum(Limb value) : BigNum(Limbs(&value, 1)) {}
    explicit BigNum(Limbs magnitude);

    // The magnitude, big-endian. toBytes writes byteCount() bytes and returns that count.
    static BigNum fromBytes(Bytes bytes);
    size_t toBytes(MutableBytes bytes) const;

    // The magnitude, whose top limb is not zero.
    Limbs limbs() const { return Limbs(limbs_).first(used_); }

    bool isZero() const { return used_ == 0; }
    bool isNegative() const { return negative_; }
    bool isOdd() const { return testBit(0); }
    size_t bitCount() const;
    size_t byteCount() const { return (bitCount() + 7) / 8; }
    bool testBit(size_t index) const { return limbs::bitsAt(limbs(), index) & 1; }

    BigNum magnitude() const { return BigNum(limbs()); }
    BigNum lowBits(size_t count) const;
    uint32_t moduloWord(uint32_t divisor) const;  // of the magnitude; the divisor is not zero

    friend std::strong_ordering compareMagnitudes(const BigNum& a, const BigNum& b);
    friend std::strong_ordering operator<=>(const BigNum& a, const BigNum& b);
    friend bool operator==(const BigNum& a, const BigNum& b) { return std::is_eq(a <=> b); }

    BigNum operator-() const { return BigNum(*this).trim(used_, !negative_); }
    friend BigNum operator+(const BigNum& a, const BigNum& b);
    friend BigNum operator-(const BigNum& a, const BigNum& b) { return a + -b; }
    friend BigNum operator*(const BigNum& a, const BigNum& b);
    BigNum squared() const { return *this * *this; }

    // These shift the magnitude and keep the sign.
    BigNum operator<<(size_t bits) const;
    BigNum operator>>(size_t bits) const;

    // Rounds toward zero, so that the remainder has the dividend's sign. Fails for a zero divisor,
    // which % does not take.
    struct Division;
    friend std::optional<Division> divide(const BigNum& dividend, const BigNum& divisor);
    friend BigNum operator%(const BigNum& dividend, const BigNum& divisor);

private:
    // Makes the number the first `size` limbs, of which the top ones may be zero, with that sign.
    BigNum& trim(size_t size, bool negative);

    LimbArray<kMaxLimbs + 1> limbs_{};  // one to spare, for a carry that turns out to be zero
    size_t used_ = 0;
    bool negative_ = false;  // never for zero
};

struct BigNum::Division {
    BigNum quotient;
    BigNum remainder;
};

// The modulus is not zero.
inline BigNum modularMultiply(const BigNum& a, const BigNum& b, const BigNum& modulus) {
    return a * b % modulus;
}

// Nothing is negative and the modulus is not zero; the base may exceed it.
BigNum modularPower(const BigNum& base, const BigNum& exponent, const BigNum& modulus);

// In [0, modulus). Fails for a negative operand, and for operands with a common factor.
std::optional<BigNum> modularInverse(const BigNum& number, const BigNum& modulus);

// Of the magnitudes.
BigNum gcd(const BigNum& a, const BigNum& b);

}  // namespace vrpki
