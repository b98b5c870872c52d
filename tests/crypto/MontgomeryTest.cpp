#include <gtest/gtest.h>

#include "crypto/CryptoHash.h"
#include "crypto/RsaKey.h"
#include "crypto/numbers.h"
#include "crypto/primitives/montgomery.h"
#include "crypto/rsaVectors.h"
#include "platform/cpu.h"

namespace vrpki::test {
namespace {

using namespace montgomery;

struct Case {
    BigNum base, exponent, modulus;

    operator Power() const { return {base.limbs(), exponent.limbs(), modulus.limbs()}; }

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

class Montgomery : public testing::TestWithParam<const Kernel*> {
protected:
    void SetUp() override {
        if (GetParam() == &kIfmaKernel && !cpuFeatures().avx512Ifma) GTEST_SKIP();
        if (GetParam() == &kAdxKernel && !cpuFeatures().adx) GTEST_SKIP();
    }

    // Each case alone, and beside the one before it.
    static void check(const std::vector<Case>& cases) {
        const Kernel& kernel = *GetParam();
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(i);
            const Case& other = cases[i > 0 ? i - 1 : 0];
            const BigNum expected = cases[i].expected();
            EXPECT_EQ(BigNum(kernel.publicPower(cases[i])), expected);
            EXPECT_EQ(BigNum(kernel.secretPower(cases[i])), expected);
            const auto [first, second] = kernel.secretPowers(cases[i], other);
            EXPECT_EQ(BigNum(first), expected);
            EXPECT_EQ(BigNum(second), other.expected());
        }
    }
};

constexpr const char* kKernelNames[] = {"portable", "ifma", "adx"};

INSTANTIATE_TEST_SUITE_P(Kernels, Montgomery,
                         testing::Values(&kPortableKernel, &kIfmaKernel, &kAdxKernel),
                         [](const auto& test) { return kKernelNames[test.index]; });

TEST_P(Montgomery, AgreesWithDivisionAtEveryLength) {
    std::mt19937_64 random;
    std::vector<Case> cases;
    for (size_t size = 1; size <= kMaxModulusLimbs; ++size) {
        cases.push_back({awkwardNumber(random, 1 + random() % kMaxModulusLimbs),
                         awkwardNumber(random, size % 8 == 0 ? size : 2),
                         (awkwardNumber(random, size) >> 1 << 1) + 1});
    }
    check(cases);
}

// At the lengths of RSA moduli and their primes, with the exponents 1, 2 and 3 for a lone product
// and a square, and full-length ones for the windows. Two powers side by side have moduli of the
// same length, like the primes of a key, and each its own base, exponent and modulus.
TEST_P(Montgomery, AgreesWithThePortableKernel) {
    const Kernel& kernel = *GetParam();
    std::mt19937_64 random;
    for (const size_t size : {8, 16, 32}) {
        std::vector<Case> cases;
        for (int i = 0; i < 12; ++i) {
            const BigNum top = powerOfTwo(size * kLimbBits - 1);
            const BigNum modulus = top + (awkwardNumber(random, size) % top >> 1 << 1) + 1;
            const BigNum base = awkwardNumber(random, 1 + random() % size);
            for (const BigNum& exponent :
                 {BigNum(1), BigNum(2), BigNum(3), awkwardNumber(random, size)})
                cases.push_back({base, exponent, modulus});
        }
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message() << size << " limbs, case " << i);
            const Case& other = cases[(i + 5) % cases.size()];
            const BigNum expected(kPortableKernel.secretPower(cases[i]));
            EXPECT_EQ(BigNum(kernel.publicPower(cases[i])), expected);
            EXPECT_EQ(BigNum(kernel.secretPower(cases[i])), expected);
            const auto [first, second] = kernel.secretPowers(cases[i], other);
            EXPECT_EQ(BigNum(first), expected);
            EXPECT_EQ(BigNum(second), BigNum(kPortableKernel.secretPower(other)));
        }
    }
}

// A block of type 1 around the data, as long as the modulus.
BigNum signatureBlock(const RsaKey& key, Bytes data) {
    Blob block((key.n.bitCount() + 7) / 8, 0xff);
    block[0] = 0;
    block[1] = 1;
    block[block.size() - data.size() - 1] = 0;
    std::ranges::copy(data, block.end() - data.size());
    return BigNum::fromBytes(block);
}

// The DigestInfo that each line signs: of SHA-1 in RSA Laboratories' vectors, and given whole in
// Wycheproof's.
std::vector<std::pair<Vector, OctetArray>> signedDigestInfos() {
    std::vector<std::pair<Vector, OctetArray>> lines;
    for (const Vector& vector : readVectors("signatures.txt")) {
        OctetArray digest;
        EXPECT_TRUE(CryptoHash().digest(CryptoAlgorithmId::kSha1, vector.message, digest));
        lines.emplace_back(vector,
                           OctetArray::join({octets("3021300906052b0e03021a05000414"), digest}));
    }
    for (const Vector& vector : readVectors("wycheproof.txt"))
        lines.emplace_back(vector, vector.message);
    return lines;
}

// Through the primes, through d alone, and back through e.
TEST_P(Montgomery, SignsThePkcs1Vectors) {
    const Kernel& kernel = *GetParam();
    for (const auto& [vector, info] : signedDigestInfos()) {
        const RsaKey key = RsaDecodePrivateKey(withoutVersion(vector.privateKey)).value();
        SCOPED_TRACE(key.n.bitCount());
        const BigNum block = signatureBlock(key, info), signature = BigNum::fromBytes(vector.block);
        EXPECT_EQ(
            BigNum(crtPower(kernel, {block.limbs(), key.dP.limbs(), key.p.limbs()},
                            {block.limbs(), key.dQ.limbs(), key.q.limbs()}, key.qInv.limbs())),
            signature);
        EXPECT_EQ(BigNum(kernel.secretPower({block.limbs(), key.d.limbs(), key.n.limbs()})),
                  signature);
        EXPECT_EQ(BigNum(kernel.publicPower({signature.limbs(), key.e.limbs(), key.n.limbs()})),
                  block);
    }
}

// Beside a power of two, Montgomery forms are long runs of equal bits, and carries travel far.
TEST_P(Montgomery, CarriesThroughRunsOfOnes) {
    std::vector<Case> cases;
    for (const size_t bits : {512, 1024, 2048}) {
        for (const BigNum& modulus : {powerOfTwo(bits) - 1, powerOfTwo(bits - 1) + 1}) {
            for (const BigNum& base : {modulus - 1, modulus - 2, modulus >> 1, BigNum(2)}) {
                cases.push_back({base, 65537, modulus});
            }
        }
    }
    // Modulo 2^1024 - 1 a number is its own Montgomery form. Squaring this one, the products
    // between its halves carry into a limb of the products within its upper half whose low half
    // is all ones.
    cases.push_back({number("0000000000000000 0000000000000000 ffffffffffffffff ffffffffffffffff"
                            "00000000ffffffff 0000000000000000 00000000ffffffff 0000000000000000"
                            "ffffffffffffffff ffffffffffffffff 0000000000000000 0000000000000000"
                            "0000000000000000 0000000000000000 0000000000000000 0000000000000000"),
                     65537, powerOfTwo(1024) - 1});
    check(cases);
}

// A number whose limbs are each all ones or zero, as the bits of `pattern` choose.
BigNum wholeLimbs(size_t size, uint64_t pattern) {
    LimbArray<kMaxModulusLimbs> limbs{};
    for (size_t i = 0; i < size; ++i) limbs[i] = limbs::maskOf(pattern >> i % 64 & 1);
    return BigNum(Limbs(limbs).first(size));
}

// a x b modulo 2^(64 size) - 1 by the schoolbook product alone, folding its upper limbs onto the
// lower: there 2^(64 size) is 1.
BigNum foldedProduct(const BigNum& a, const BigNum& b, size_t size) {
    const BigNum modulus = powerOfTwo(size * kLimbBits) - 1;
    BigNum product = a * b;
    while (product > modulus)
        product = product.lowBits(size * kLimbBits) + (product >> size * kLimbBits);
    return product == modulus ? BigNum(0) : product;
}

// Modulo 2^(64 size) - 1 a number is its own Montgomery form, and in the square of one whose limbs
// are all ones or zero, carries run through whole limbs at every position that some pattern
// reaches. Every pattern of 8 and 16 limbs, and a sample of those of 32.
TEST_P(Montgomery, CarriesThroughWholeLimbsOfOnes) {
    const Kernel& kernel = *GetParam();
    std::mt19937_64 random;
    for (const auto& [size, patterns] :
         {std::pair<size_t, size_t>{8, 1 << 8}, {16, 1 << 16}, {32, 1 << 12}}) {
        const BigNum modulus = powerOfTwo(size * kLimbBits) - 1, two = 2, three = 3;
        for (size_t i = 0; i < patterns; ++i) {
            const BigNum x = wholeLimbs(size, size < 32 ? i : random());
            const BigNum square = foldedProduct(x, x, size);
            ASSERT_EQ(BigNum(kernel.publicPower({x.limbs(), two.limbs(), modulus.limbs()})), square)
                << testing::PrintToString(x);
            ASSERT_EQ(BigNum(kernel.publicPower({x.limbs(), three.limbs(), modulus.limbs()})),
                      foldedProduct(square, x, size))
                << testing::PrintToString(x);
        }
    }
}

TEST_P(Montgomery, TakesZerosAndOnes) {
    check({{0, 0, 7}, {0, 5, 7}, {5, 0, 7}, {5, 1, 7}, {7, 3, 7}, {3, 2, 9}, {5, 0, 1}, {5, 3, 1}});
}

TEST_P(Montgomery, CombinesPrimesOfAnyLengthsInEitherOrder) {
    const BigNum primes[] = {powerOfTwo(127) - 1, powerOfTwo(521) - 1, powerOfTwo(1279) - 1};
    const BigNum x = powerOfTwo(640) - 12345, d = number("0123456789abcdef 0123456789abcdef 01");
    for (const BigNum& p : primes) {
        for (const BigNum& q : primes) {
            if (p == q) continue;
            const Residue y = crtPower(*GetParam(), Case{x, d % (p - 1), p},
                                       Case{x, d % (q - 1), q}, modularInverse(q, p)->limbs());
            EXPECT_EQ(BigNum(y), (Case{x, d, p * q}.expected()));
        }
    }
}

}  // namespace
}  // namespace vrpki::test
