/*
 * Checks random numbers, the witness test for composites and prime generation, using numbers whose
 * answers are known.
 */
#include <gtest/gtest.h>

#include "crypto/numbers.h"
#include "crypto/primes.h"

namespace vrpki::test {
namespace {

TEST(Primes, RandomNumbersHaveTheBitsAskedFor) {
    for (int i = 0; i < 100; ++i) {
        // With the top two of 9 bits set the least number is 0x180, which is even, so an odd one
        // must be greater.
        const BigNum odd = BigNumRandom(9, TopBits::kTwo, Parity::kOdd).value();
        EXPECT_TRUE(odd > 0x180 && odd <= 0x1ff && odd.isOdd());
        EXPECT_EQ(BigNumRandom(63 + i, TopBits::kOne, Parity::kAny)->bitCount(), 63u + i);
    }
}

TEST(Primes, WitnessesExposeCompositesThatPassFermatsTest) {
    // 561 and 1729 are Carmichael numbers, which pass Fermat's test for every base coprime to
    // them.
    EXPECT_TRUE(isWitness(2, 561));
    EXPECT_TRUE(isWitness(2, 1729));

    // A strong pseudoprime to the bases 2, 3, 5 and 7.
    for (const Limb base : {2, 3, 5, 7}) EXPECT_FALSE(isWitness(base, 3215031751));
    EXPECT_TRUE(isWitness(11, 3215031751));

    for (const BigNum& prime : {BigNum(65537), powerOfTwo(255) - 19, powerOfTwo(521) - 1}) {
        for (Limb base = 2; base < 12; ++base) EXPECT_FALSE(isWitness(base, prime));
    }
}

TEST(Primes, AreFullLengthAndFarFromSmallFactors) {
    for (const size_t bits : {32, 256, 512}) {
        const BigNum prime = generatePrime(bits).value();
        EXPECT_EQ(prime >> (bits - 2), 3);
        EXPECT_EQ(modularPower(2, prime - 1, prime), 1);
        // A remainder of 0 would mean a small factor of the prime, and 1 a small factor of the
        // prime less one.
        for (uint32_t odd = 3; odd <= 17863; odd += 2) ASSERT_GT(prime.moduloWord(odd), 1u);
    }
}

}  // namespace
}  // namespace vrpki::test
