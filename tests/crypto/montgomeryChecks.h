#pragma once

#include <random>

#include "crypto/numbers.h"
#include "crypto/primitives/montgomery.h"

// The checks of a Montgomery kernel, apart from how they report. Each comparison goes to
//
//   bool report(std::string_view what, size_t index, const BigNum& actual, const BigNum& expected)
//
// which returns whether the two are equal. They need no heap, no exceptions and no system, so that
// tests/emulated/ runs them as they are on a processor that no machine here has.
namespace vrpki::test::montgomeryChecks {

using montgomery::Kernel;
using montgomery::kMaxModulusLimbs;

struct Case {
    BigNum base, exponent, modulus;

    operator montgomery::Power() const { return {base.limbs(), exponent.limbs(), modulus.limbs()}; }

    // By long division alone.
    BigNum expected() const {
        BigNum result = BigNum(1) % modulus;
        for (size_t bit = exponent.bitCount(); bit-- > 0;) {
            result = result.squared() % modulus;
            if (exponent.testBit(bit)) result = modularMultiply(result, base, modulus);
        }
        return result;
    }
};

// The three functions on one case, and secretPowers beside another.
template <class Report>
void compare(const Kernel& kernel, size_t index, const Case& one, const BigNum& expected,
             const Case& other, const BigNum& otherExpected, Report& report) {
    report("publicPower", index, BigNum(kernel.publicPower(one)), expected);
    report("secretPower", index, BigNum(kernel.secretPower(one)), expected);
    const auto [first, second] = kernel.secretPowers(one, other);
    report("secretPowers, first", index, BigNum(first), expected);
    report("secretPowers, second", index, BigNum(second), otherExpected);
}

// Each case alone, and beside the one before it.
template <class Report>
void checkEach(const Kernel& kernel, std::span<const Case> cases, Report& report) {
    BigNum before;  // the result of the case before
    for (size_t i = 0; i < cases.size(); ++i) {
        const BigNum expected = cases[i].expected();
        compare(kernel, i, cases[i], expected, cases[i > 0 ? i - 1 : 0], i > 0 ? before : expected,
                report);
        before = expected;
    }
}

// An odd number of `bits` bits whose top two bits are set.
inline BigNum nearPowerOfTwo(std::mt19937_64& random, size_t bits) {
    const BigNum below = awkwardNumber(random, (bits + kLimbBits - 1) / kLimbBits);
    return powerOfTwo(bits) - 1 - (below % powerOfTwo(bits - 2) >> 1 << 1);
}

template <class Report>
void agreesWithDivisionAtEveryLength(const Kernel& kernel, Report& report) {
    std::mt19937_64 random;
    std::array<Case, kMaxModulusLimbs> cases;
    for (size_t size = 1; size <= kMaxModulusLimbs; ++size) {
        cases[size - 1] = {awkwardNumber(random, 1 + random() % kMaxModulusLimbs),
                           awkwardNumber(random, size % 8 == 0 ? size : 2),
                           (awkwardNumber(random, size) >> 1 << 1) + 1};
    }
    checkEach(kernel, cases, report);
}

// A kernel that drops a carry out of its top limb, or has too few spare bits above it, goes wrong
// only with a modulus whose top bit is set, or now and then with one a bit shorter; and the nearer
// the modulus is to the power of two above it, the more often. At every length a modulus of each
// width whose top two bits are set, with short exponents: each alone, and beside the one before it,
// a limb shorter, in a ring as wide as the longer of the two.
template <class Report>
void agreesAtFullWidthAndOneBitShort(const Kernel& kernel, Report& report) {
    std::mt19937_64 random;
    std::array<Case, 2 * kMaxModulusLimbs> cases;
    for (size_t i = 0; i < cases.size(); ++i) {
        const size_t bits = (i % kMaxModulusLimbs + 1) * kLimbBits - i / kMaxModulusLimbs;
        cases[i] = {awkwardNumber(random, 1 + random() % kMaxModulusLimbs),
                    awkwardNumber(random, 2), nearPowerOfTwo(random, bits)};
    }
    checkEach(kernel, cases, report);
}

// At the lengths of RSA moduli and their primes, with the exponents 1, 2 and 3 for a lone product
// and a square, and full-length ones for the windows. Two powers side by side have moduli of the
// same length, like the primes of a key, and each its own base, exponent and modulus.
template <class Report>
void agreesWithThePortableKernel(const Kernel& kernel, Report& report) {
    std::mt19937_64 random;
    size_t index = 0;
    for (const size_t size : {8, 16, 32}) {
        constexpr size_t kCount = 48;
        std::array<Case, kCount> cases;
        for (size_t i = 0; i < cases.size(); i += 4) {
            const BigNum top = powerOfTwo(size * kLimbBits - 1);
            const BigNum modulus = top + (awkwardNumber(random, size) % top >> 1 << 1) + 1;
            const BigNum base = awkwardNumber(random, 1 + random() % size);
            const BigNum exponents[] = {1, 2, 3, awkwardNumber(random, size)};
            for (size_t j = 0; j < 4; ++j) cases[i + j] = {base, exponents[j], modulus};
        }
        std::array<BigNum, kCount> expected;
        for (size_t i = 0; i < cases.size(); ++i)
            expected[i] = BigNum(montgomery::kPortableKernel.secretPower(cases[i]));
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t other = (i + 5) % cases.size();
            compare(kernel, index++, cases[i], expected[i], cases[other], expected[other], report);
        }
    }
}

// A PKCS#1 signature and the numbers of its key.
struct Signing {
    BigNum n, e, d, p, q, dP, dQ, qInv;
    BigNum digestInfo, signature;
};

// A block of type 1 around the DigestInfo, as long as the modulus.
inline BigNum signatureBlock(const Signing& signing) {
    std::array<uint8_t, montgomery::kMaxModulusBits / 8> bytes;
    const auto block = MutableBytes(bytes).first(signing.n.byteCount());
    const size_t infoSize = signing.digestInfo.byteCount();
    std::ranges::fill(block, 0xff);
    block[0] = 0;
    block[1] = 1;
    block[block.size() - infoSize - 1] = 0;
    signing.digestInfo.toBytes(block.last(infoSize));
    return BigNum::fromBytes(block);
}

// Through the primes, through d alone, and back through e.
template <class Report>
void signs(const Kernel& kernel, size_t index, const Signing& signing, Report& report) {
    const BigNum block = signatureBlock(signing);
    const montgomery::Power modP = {block.limbs(), signing.dP.limbs(), signing.p.limbs()};
    const montgomery::Power modQ = {block.limbs(), signing.dQ.limbs(), signing.q.limbs()};
    report("crtPower", index, BigNum(crtPower(kernel, modP, modQ, signing.qInv.limbs())),
           signing.signature);
    report("secretPower", index,
           BigNum(kernel.secretPower({block.limbs(), signing.d.limbs(), signing.n.limbs()})),
           signing.signature);
    report("publicPower", index,
           BigNum(kernel.publicPower(
               {signing.signature.limbs(), signing.e.limbs(), signing.n.limbs()})),
           block);
}

// Beside a power of two, Montgomery forms are long runs of equal bits, and carries travel far.
template <class Report>
void carriesThroughRunsOfOnes(const Kernel& kernel, Report& report) {
    std::array<Case, 25> cases;
    size_t count = 0;
    for (const size_t bits : {512, 1024, 2048}) {
        for (const BigNum& modulus : {powerOfTwo(bits) - 1, powerOfTwo(bits - 1) + 1}) {
            for (const BigNum& base : {modulus - 1, modulus - 2, modulus >> 1, BigNum(2)}) {
                cases[count++] = {base, 65537, modulus};
            }
        }
    }
    // Modulo 2^1024 - 1 a number is its own Montgomery form. Squaring this one, the products
    // between its halves carry into a limb of the products within its upper half whose low half
    // is all ones.
    cases[count++] = {number("0000000000000000 0000000000000000 ffffffffffffffff ffffffffffffffff"
                             "00000000ffffffff 0000000000000000 00000000ffffffff 0000000000000000"
                             "ffffffffffffffff ffffffffffffffff 0000000000000000 0000000000000000"
                             "0000000000000000 0000000000000000 0000000000000000 0000000000000000"),
                      65537, powerOfTwo(1024) - 1};
    checkEach(kernel, cases, report);
}

// A number whose limbs are each all ones or zero, as the bits of `pattern` choose.
inline BigNum wholeLimbs(size_t size, uint64_t pattern) {
    LimbArray<kMaxModulusLimbs> limbs{};
    for (size_t i = 0; i < size; ++i) limbs[i] = limbs::maskOf(pattern >> i % 64 & 1);
    return BigNum(Limbs(limbs).first(size));
}

// a x b modulo 2^(64 size) - 1 by the schoolbook product alone, folding its upper limbs onto the
// lower: there 2^(64 size) is 1.
inline BigNum foldedProduct(const BigNum& a, const BigNum& b, size_t size) {
    const BigNum modulus = powerOfTwo(size * kLimbBits) - 1;
    BigNum product = a * b;
    while (product > modulus)
        product = product.lowBits(size * kLimbBits) + (product >> size * kLimbBits);
    return product == modulus ? BigNum(0) : product;
}

// Modulo 2^(64 size) - 1 a number is its own Montgomery form, and in the square of one whose limbs
// are all ones or zero, carries run through whole limbs at every position that some pattern
// reaches. Every pattern of 8 and 16 limbs, and 4,096 of those of 32 at random. Stops at the first
// difference.
template <class Report>
void carriesThroughWholeLimbsOfOnes(const Kernel& kernel, Report& report) {
    std::mt19937_64 random;
    const BigNum two = 2, three = 3;
    for (const auto& [size, patterns] :
         {std::pair<size_t, size_t>{8, 1 << 8}, {16, 1 << 16}, {32, 1 << 12}}) {
        const BigNum modulus = powerOfTwo(size * kLimbBits) - 1;
        for (size_t i = 0; i < patterns; ++i) {
            const uint64_t pattern = size < 32 ? i : random();
            const BigNum x = wholeLimbs(size, pattern), square = foldedProduct(x, x, size);
            if (!report("square", pattern,
                        BigNum(kernel.publicPower({x.limbs(), two.limbs(), modulus.limbs()})),
                        square) ||
                !report("cube", pattern,
                        BigNum(kernel.publicPower({x.limbs(), three.limbs(), modulus.limbs()})),
                        foldedProduct(square, x, size)))
                return;
        }
    }
}

template <class Report>
void takesZerosAndOnes(const Kernel& kernel, Report& report) {
    const Case cases[] = {{0, 0, 7}, {0, 5, 7}, {5, 0, 7}, {5, 1, 7},
                          {7, 3, 7}, {3, 2, 9}, {5, 0, 1}, {5, 3, 1}};
    checkEach(kernel, cases, report);
}

template <class Report>
void combinesPrimesOfAnyLengthsInEitherOrder(const Kernel& kernel, Report& report) {
    const BigNum primes[] = {powerOfTwo(127) - 1, powerOfTwo(521) - 1, powerOfTwo(1279) - 1};
    const BigNum x = powerOfTwo(640) - 12345, d = number("0123456789abcdef 0123456789abcdef 01");
    size_t index = 0;
    for (const BigNum& p : primes) {
        for (const BigNum& q : primes) {
            if (p == q) continue;
            const Case modP{x, d % (p - 1), p}, modQ{x, d % (q - 1), q};
            report("crtPower", index++,
                   BigNum(crtPower(kernel, modP, modQ, modularInverse(q, p)->limbs())),
                   Case{x, d, p * q}.expected());
        }
    }
}

}  // namespace vrpki::test::montgomeryChecks
