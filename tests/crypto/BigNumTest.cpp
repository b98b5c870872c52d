/*
 * Checks the signed big-number arithmetic against three kinds of truth: the built-in integers for
 * small values, fixed answers for large ones, and identities such as quotient * divisor +
 * remainder = dividend where no answer is written down. Division gets the most attention, with
 * random operands and with limbs chosen to upset the estimate of a quotient digit. Powers and
 * inverses come last, and there one is used to check the other.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "crypto/numbers.h"

namespace vrpki::test {
namespace {

// The middle limb of all ones lets carries and borrows run through it.
const BigNum kA = number("fedcba9876543210 ffffffffffffffff 0123456789abcdef");
const BigNum kB = number("8000000000000001 fffffffffffffffe");

BigNum signedNumber(int value) {
    return value < 0 ? -BigNum(-value) : BigNum(value);
}

TEST(BigNum, BytesAndBits) {
    // Leading zero bytes are dropped both on the way in and on the way out.
    EXPECT_EQ(hex(bytesOf(number("00 00 00 00 00 00 00 00 00 01"))), "01");
    EXPECT_TRUE(number("").isZero());
    EXPECT_EQ(BigNum().bitCount(), 0u);
    EXPECT_EQ(powerOfTwo(32).bitCount(), 33u);
    EXPECT_TRUE(kB.testBit(127));
    // Bits beyond the number read as zero, however far out.
    EXPECT_FALSE(kB.testBit(128) || kB.testBit(100000));

    // 68 is one limb and four bits, so the limb above must be masked: of its sixteen hex digits
    // only one f remains.
    EXPECT_EQ(kA.lowBits(68), number("0f 0123456789abcdef"));
    EXPECT_EQ(kA.lowBits(64) + 1, number("0123456789abcdf0"));
    EXPECT_EQ(kA.lowBits(192), kA);
    // A shift by 68 moves whole limbs and then four bits between neighbours: the top f of the
    // lower limb of kB arrives below the 1 of the upper, giving 1f.
    EXPECT_EQ(kB << 68, number("08 000000000000001f ffffffffffffffe0 0000000000000000"));
    EXPECT_EQ(kA >> 124, number("0f edcba9876543210f"));
    EXPECT_EQ(kA >> 500, 0);
}

TEST(BigNum, SignsFollowTheBuiltInIntegers) {
    for (const int x : {-7, -2, 0, 2, 7}) {
        for (const int y : {-7, -2, 2, 7}) {
            const BigNum a = signedNumber(x), b = signedNumber(y);
            EXPECT_EQ(a <=> b, x <=> y);
            EXPECT_EQ(a + b, signedNumber(x + y));
            EXPECT_EQ(a - b, signedNumber(x - y));
            EXPECT_EQ(a * b, signedNumber(x * y));
            // Quotients are cut towards zero and remainders take the sign of the dividend, as in
            // C++: -7 / 2 is -3 and leaves -1.
            EXPECT_EQ(divide(a, b)->quotient, signedNumber(x / y));
            EXPECT_EQ(a % b, signedNumber(x % y));
            EXPECT_EQ(gcd(a, b), std::gcd(x, y));
        }
    }
    // Division by zero gives no result, so callers have to test before they take the quotient.
    EXPECT_FALSE(divide(BigNum(7), 0));
}

TEST(BigNum, KnownAnswers) {
    EXPECT_EQ(kA * kB, number("7f6e5d4c3b2a190a7db97530eca8641f"
                              "82d82d82d82d82d382468acf13579bdffdb97530eca86422"));
    EXPECT_EQ(divide(kA, kB)->quotient, number("01fdb97530eca8641a"));
    EXPECT_EQ(kA % kB, number("048d159e26af37cefc962fc962fc9623"));
    // The modulus is 2^32 - 5, the largest prime below 2^32.
    EXPECT_EQ(kA.moduloWord(4294967291), 2405197882u);
}

TEST(BigNum, HoldsNumbersUpToItsCapacity) {
    const BigNum half = powerOfTwo(BigNum::kMaxBits / 2);
    // (2^(k/2) - 1)(2^(k/2) + 1) = 2^k - 1, so this product has all kMaxBits bits set without any
    // step passing the capacity; 600 bytes of ff make that 4,800 bits.
    const BigNum largest = (half - 1) * (half + 1);
    EXPECT_EQ(bytesOf(largest), Blob(600, 0xff));
    EXPECT_EQ(largest - 1 + 1, largest);
    EXPECT_EQ(divide(largest, half - 1)->quotient, half + 1);
    // The right shift comes first because a left shift would need one bit more than there is. The
    // pair clears the lowest bit.
    EXPECT_EQ((largest >> 1 << 1) % largest, largest - 1);
}

TEST(BigNum, DivisionUndoesMultiplication) {
    // The default seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random;
    for (int i = 0; i < 50000; ++i) {
        const BigNum dividend = awkwardNumber(random, 1 + random() % 7);
        const BigNum divisor = awkwardNumber(random, 1 + random() % 4);
        const auto [quotient, remainder] = *divide(dividend, divisor);
        // For numbers that are not negative, a remainder below the divisor and the identity on the
        // next line admit just one quotient and one remainder, so no second division is needed to
        // compare with.
        ASSERT_LT(remainder, divisor);
        ASSERT_EQ(quotient * divisor + remainder, dividend);
    }
}

// Divisors whose top limb barely has its top bit set, under which an estimate from the top limbs is
// furthest off: the largest digits and remainders, and the tops (2^64 - 1) 2^63 whose estimate from
// the top limb alone is two too large.
TEST(BigNum, DivisionCorrectsEveryEstimate) {
    constexpr Limb kTop = Limb{1} << 63, kOnes = ~Limb{0};
    // Limbs are listed from the lowest up, so the last one in the braces is the top limb.
    const std::vector<std::vector<Limb>> divisors = {
        {kTop},
        {kOnes, kTop},
        {0, kTop},
        {kOnes, kTop + 1},
        {kOnes, kOnes},
        {1, 0, kTop},
        {kOnes, kOnes, kTop},
        {0, kOnes, kTop},
        {kOnes, 0, 0, 0, 0, 0, 0, kTop},
        {0, kOnes, kOnes, kOnes, kOnes, kOnes, kOnes, kTop}};
    const std::vector<std::vector<Limb>> quotients = {
        {0}, {1}, {kOnes}, {kOnes, kOnes, kOnes}, {kTop, kOnes}, {kOnes, kTop - 1}, {0, kOnes, 1}};
    // The upper two limbs, kTop - 1 over kTop, are (2^63 - 1) * 2^64 + 2^63 = (2^64 - 1) * 2^63.
    // Divided by a top limb of 2^63 they suggest the digit 2^64 - 1, the largest there is.
    const std::vector<std::vector<Limb>> tops = {{0, kTop, kTop - 1},
                                                 {kOnes, kOnes, kTop, kTop - 1},
                                                 {0, 0, 0, 0, 0, 0, 0, 0, kTop, kTop - 1}};
    for (const auto& divisorLimbs : divisors) {
        const BigNum divisor(divisorLimbs);
        std::vector<BigNum> dividends;
        for (const auto& quotient : quotients) {
            // No remainder, a middling one and the largest possible: with divisor - 1, a quotient
            // that is one too small or too large shows at once.
            for (const BigNum& remainder : {BigNum(0), divisor >> 1, divisor - 1}) {
                dividends.push_back(BigNum(quotient) * divisor + remainder);
            }
        }
        for (const auto& top : tops) dividends.emplace_back(top);
        for (const BigNum& dividend : dividends) {
            const auto [quotient, remainder] = *divide(dividend, divisor);
            EXPECT_LT(remainder, divisor) << testing::PrintToString(dividend);
            EXPECT_EQ(quotient * divisor + remainder, dividend) << testing::PrintToString(divisor);
        }
    }
}

TEST(BigNum, PowersWithAnyModulus) {
    // The moduli are an odd one of one limb, the even kB, and one of 2,101 bits, which takes 33
    // limbs.
    EXPECT_EQ(modularPower(kA, kB, powerOfTwo(64) - 59), number("0de54b6efa77f443"));
    EXPECT_EQ(modularPower(kA, kB, kB), number("438588921657d15fa400a3b816a6c9b1"));
    EXPECT_EQ(modularPower(3, kA, powerOfTwo(2100) + 1).lowBits(64), number("f03c505d25311f9c"));
    // Anything to the power 0 is 1, but modulo 1 even that has to come out as 0.
    for (const Limb modulus : {1, 7, 8}) EXPECT_EQ(modularPower(kA, 0, modulus), 1 % modulus);
}

TEST(BigNum, Inverses) {
    EXPECT_EQ(modularInverse(3, 7), BigNum(5));
    EXPECT_EQ(modularInverse(9, 7), BigNum(4));
    // 2^521 - 1 is prime, so by Fermat's little theorem the inverse of a is a^(p - 2), which tests
    // the inverse by way of the power.
    const BigNum prime = powerOfTwo(521) - 1;
    EXPECT_EQ(modularInverse(kA, prime), modularPower(kA, prime - 2, prime));

    // There is no inverse where the two share a factor, as 2 and 4 do. Negative numbers are
    // refused and not reduced first.
    EXPECT_FALSE(modularInverse(2, 4));
    EXPECT_FALSE(modularInverse(0, 7));
    EXPECT_FALSE(modularInverse(3, 0));
    EXPECT_FALSE(modularInverse(signedNumber(-3), 7));
    EXPECT_FALSE(modularInverse(3, signedNumber(-7)));
}

}  // namespace
}  // namespace vrpki::test
