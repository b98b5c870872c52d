#include "crypto/primitives/limbs.h"

#include <bit>

namespace vrpki::limbs {
namespace {

Limb low(DoubleLimb pair) {
    return static_cast<Limb>(pair);
}

Limb high(DoubleLimb pair) {
    return static_cast<Limb>(pair >> kLimbBits);
}

// maskIfLess over two limbs.
Limb maskIfLessWide(DoubleLimb a, DoubleLimb b) {
    const Limb borrow = maskIfLess(low(a), low(b)) & 1;
    return maskOf(high(DoubleLimb{high(a)} - high(b) - borrow) & 1);
}

// Divides three limbs by the top two of a divisor whose top bit is set. A division instruction
// takes a time that depends on its operands, so this multiplies by a reciprocal (Möller and
// Granlund, "Improved division by invariant integers") for the top limb, and then lowers that
// estimate by the test against the second limb (Knuth's step D3) under a mask.
class LimbDivider {
public:
    LimbDivider(Limb divisor, Limb next)
        : divisor_(divisor), next_(next), reciprocal_(reciprocal(divisor)) {}

    // `upper` and `middle` are at most the divisor's top two limbs. The guess is never less than
    // the digit of the whole window, and at most one more, since one two too large never passes
    // the test against the next limb. A digit that needs two limbs comes out as all ones.
    Limb quotient(Limb upper, Limb middle, Limb lower) const {
        const Limb guess = twoByOne(upper, middle);
        // Over a limb only when the guess was cut to all ones; it then passes the test.
        const DoubleLimb rest =
            (DoubleLimb{upper} << kLimbBits | middle) - DoubleLimb{guess} * divisor_;
        const Limb tooLarge =
            maskIfEqual(high(rest), 0) &
            maskIfLessWide(DoubleLimb{low(rest)} << kLimbBits | lower, DoubleLimb{guess} * next_);
        return guess - (tooLarge & 1);
    }

private:
    // `upper` is at most the divisor.
    Limb twoByOne(Limb upper, Limb lower) const {
        const DoubleLimb estimate =
            DoubleLimb{reciprocal_} * upper + (DoubleLimb{upper} << kLimbBits | lower);
        const Limb guess = high(estimate) + 1;
        const Limb rest = lower - guess * divisor_;
        const Limb tooLarge = maskIfLess(low(estimate), rest);
        const Limb tooSmall = ~maskIfLess(rest + (divisor_ & tooLarge), divisor_);
        return (guess - (tooLarge & 1) + (tooSmall & 1)) | maskIfEqual(upper, divisor_);
    }

    // (2^128 - 1) / divisor - 2^64, by their Newton steps from a guess of 11 bits. They look that
    // guess up in a table by the top bits of the divisor; here a short division by those bits
    // works it out, so that no address depends on them.
    static Limb reciprocal(Limb divisor) {
        const Limb top = divisor >> 55, middle = (divisor >> 24) + 1;
        const Limb odd = divisor & 1, half = (divisor >> 1) + odd;
        Limb rest = (Limb{1} << 19) - (3 << 8), guess = 0;
        for (size_t bit = 11; bit-- > 0;) {
            const Limb fits = ~maskIfLess(rest, top << bit);
            rest -= (top << bit) & fits;
            guess |= fits & Limb{1} << bit;
        }
        const Limb v1 = (guess << 11) - (guess * guess * middle >> 40) - 1;
        const Limb v2 = (v1 << 13) + (v1 * ((Limb{1} << 60) - v1 * middle) >> 47);
        const Limb error = ((v2 >> 1) & maskOf(odd)) - v2 * half;
        const Limb v3 = (v2 << 31) + (high(DoubleLimb{v2} * error) >> 1);
        return v3 - (high(DoubleLimb{v3} * divisor + divisor) + divisor);
    }

    Limb divisor_;
    Limb next_;
    Limb reciprocal_;
};

// `window` is one limb longer than the divisor. Takes `guess` times the divisor from it, gives one
// back if that was one too many, and returns how many remain taken.
Limb subtractMultiple(MutableLimbs window, Limbs divisor, Limb guess) {
    Limb borrow = 0;
    for (size_t i = 0; i < divisor.size(); ++i) {
        const DoubleLimb product = DoubleLimb{divisor[i]} * guess + borrow;
        borrow = high(product) + (window[i] < low(product));
        window[i] -= low(product);
    }
    const Limb negative = maskIfLess(window.back(), borrow);
    window.back() -= borrow;
    add(window, divisor, negative);
    return guess - (negative & 1);
}

}  // namespace

void fromBytes(MutableLimbs number, Bytes bytes) {
    for (Limb& limb : number) {
        const Bytes last = bytes.last(std::min(bytes.size(), sizeof limb));
        limb = 0;
        for (const uint8_t byte : last) limb = limb << 8 | byte;
        bytes = bytes.first(bytes.size() - last.size());
    }
}

void toBytes(MutableBytes bytes, Limbs number) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const Limb limb = at(number, i / sizeof(Limb));
        bytes[bytes.size() - 1 - i] = static_cast<uint8_t>(limb >> 8 * (i % sizeof(Limb)));
    }
}

bool isLess(Limbs a, Limbs b) {
    Limb borrow = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        borrow = high(DoubleLimb{at(a, i)} - at(b, i) - borrow) & 1;
    }
    return borrow != 0;
}

Limb add(MutableLimbs sum, Limbs addend, Limb addendMask) {
    Limb carry = 0;
    for (size_t i = 0; i < sum.size(); ++i) {
        const Limb partial = sum[i] + (at(addend, i) & addendMask);
        const Limb total = partial + carry;
        carry = Limb{partial < sum[i]} + Limb{total < partial};
        sum[i] = total;
    }
    return carry;
}

Limb subtract(MutableLimbs difference, Limbs subtrahend) {
    Limb borrow = 0;
    for (size_t i = 0; i < difference.size(); ++i) {
        const Limb partial = difference[i] - at(subtrahend, i);
        const Limb total = partial - borrow;
        borrow = Limb{partial > difference[i]} + Limb{total > partial};
        difference[i] = total;
    }
    return borrow;
}

// Both shift the neighbouring limb in two steps, since one step of 64 bits is undefined.

void shiftLeft(MutableLimbs result, Limbs number, size_t bits) {
    Limb below = 0;
    for (size_t i = 0; i < result.size(); ++i) {
        const Limb limb = at(number, i);
        result[i] = limb << bits | below >> 1 >> (kLimbBits - 1 - bits);
        below = limb;
    }
}

void shiftRight(MutableLimbs result, Limbs number, size_t bits) {
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = at(number, i) >> bits | at(number, i + 1) << 1 << (kLimbBits - 1 - bits);
    }
}

void multiply(MutableLimbs product, Limbs a, Limbs b) {
    std::ranges::fill(product.first(a.size()), 0);
    for (size_t j = 0; j < b.size(); ++j) {
        Limb carry = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            const DoubleLimb sum = DoubleLimb{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = low(sum);
            carry = high(sum);
        }
        product[a.size() + j] = carry;
    }
}

// Long division (Knuth's algorithm D), with every correction made under a mask.
void divide(MutableLimbs quotient, MutableLimbs remainder, Limbs dividend, Limbs divisor) {
    const size_t size = divisor.size();
    const size_t shift = std::countl_zero(divisor.back() | 1);
    LimbArray<kMaxLimbs> divisorLimbs;
    LimbArray<kMaxLimbs + 1> restLimbs;
    const auto normalised = MutableLimbs(divisorLimbs).first(size);
    const auto rest = MutableLimbs(restLimbs).first(std::max(dividend.size(), size) + 1);
    shiftLeft(normalised, divisor, shift);
    shiftLeft(rest, dividend, shift);

    // A divisor of one limb has nothing below its top limb, and a window nothing to test it on.
    const LimbDivider divider(normalised.back(), at(normalised, size - 2));
    for (size_t i = rest.size() - size; i-- > 0;) {
        const MutableLimbs window = rest.subspan(i, size + 1);
        const Limb guess = divider.quotient(window[size], window[size - 1], at(window, size - 2));
        const Limb digit = subtractMultiple(window, normalised, guess);
        if (!quotient.empty()) quotient[i] = digit;
    }
    shiftRight(remainder.first(size), rest.first(size), shift);
}

}  // namespace vrpki::limbs
