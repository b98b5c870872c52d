#include <gtest/gtest.h>
#include <valgrind/memcheck.h>

#include <bit>
#include <random>

#include "crypto/CryptoMAC.h"
#include "crypto/primitives/BigNum.h"
#include "crypto/primitives/montgomery.h"
#include "crypto/rsa.h"
#include "support/bytes.h"

// Valgrind reports every branch and every address that depends on undefined memory. With the
// secrets marked as undefined, that is what could leak them. It cannot run the IFMA kernel.
namespace vrpki::test {
namespace {

using namespace montgomery;

// How many bits of the object valgrind holds to be undefined.
template <class Object>
size_t undefinedBits(const Object& object) {
    std::array<uint8_t, sizeof(Object)> bits{};
    EXPECT_EQ(VALGRIND_GET_VBITS(&object, bits.data(), bits.size()), 1u);
    size_t count = 0;
    for (const uint8_t byte : bits) count += std::popcount(byte);
    return count;
}

class ConstantTime : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RUNNING_ON_VALGRIND); }

    std::vector<Limb> secret(size_t size) {
        std::vector<Limb> limbs(size);
        for (Limb& limb : limbs) {
            limb = random_() | 1;
            VALGRIND_MAKE_MEM_UNDEFINED(&limb, sizeof(limb));
            EXPECT_EQ(undefinedBits(limb), kLimbBits);
        }
        return limbs;
    }

    template <class Work>
    static size_t reportsOn(Work work) {
        const size_t before = VALGRIND_COUNT_ERRORS;
        work();
        return VALGRIND_COUNT_ERRORS - before;
    }

private:
    std::mt19937_64 random_;
};

// Each kernel that valgrind can run, at each of the lengths that it has code of its own for.
// Valgrind carries out MULX, ADCX and ADOX itself, though the processor that it shows the program
// reports no ADX, so the kernel that uses them runs here whatever the processor.
class ConstantTimeKernel : public ConstantTime, public testing::WithParamInterface<const Kernel*> {
protected:
    const Kernel& kernel = *GetParam();
};

INSTANTIATE_TEST_SUITE_P(Kernels, ConstantTimeKernel,
                         testing::Values(&kPortableKernel, &kAdxKernel),
                         [](const auto& test) { return test.index == 0 ? "portable" : "adx"; });

// A result that valgrind saw no secret reach would mean that the check watched nothing.
TEST_P(ConstantTimeKernel, PrivateOperationHidesPrimesExponentsAndInput) {
    for (const auto& [pSize, qSize] : {std::pair(8, 8), {16, 16}, {9, 17}}) {
        const auto x = secret(pSize + qSize), p = secret(pSize), q = secret(qSize);
        const auto dP = secret(pSize), dQ = secret(qSize), qInverse = secret(pSize);
        Residue y;
        EXPECT_EQ(reportsOn([&] { y = crtPower(kernel, {x, dP, p}, {x, dQ, q}, qInverse); }), 0u);
        EXPECT_GT(undefinedBits(y), 0u);
    }
}

// The exponentiation that a key without its primes uses, at each size.
TEST_P(ConstantTimeKernel, PowerHidesAFullLengthExponent) {
    for (const size_t size : {8, 16, 32}) {
        const auto x = secret(size), d = secret(size), n = secret(size);
        Residue y;
        EXPECT_EQ(reportsOn([&] { y = kernel.secretPower({x, d, n}); }), 0u) << size;
        EXPECT_GT(undefinedBits(y), 0u);
    }
}

// The message that is encrypted, and the one that a decryption checks before handing it out.
TEST_P(ConstantTimeKernel, PublicOperationHidesItsInput) {
    for (const size_t size : {16, 32}) {
        const auto x = secret(size), n = secret(size);
        Residue y;
        EXPECT_EQ(reportsOn([&] {
                      y = kernel.publicPower({x, BigNum(65537).limbs(), n});
                  }),
                  0u)
            << size;
        EXPECT_GT(undefinedBits(y), 0u);
    }
}

// A bad block of type 2 is told from a good one only once all of it has been looked at; which of
// its bytes is wrong never shows.
TEST_F(ConstantTime, PaddingCheckHidesTheBlock) {
    const std::string ff(2 * 100, 'f');
    for (const auto type : {RsaBlockType::kEncryption, RsaBlockType::kSignature}) {
        for (const std::string& block :
             {"0002" + ff + "00c0ffee", "0102" + ff + "00c0ffee", "0003" + ff + "00c0ffee",
              "0002" + ff.substr(0, 14) + "00" + ff, "0002" + ff + "ffffffff",
              std::string("0002")}) {
            Blob bytes = unhex(block);
            VALGRIND_MAKE_MEM_UNDEFINED(bytes.data(), bytes.size());
            volatile size_t offset = 0;
            EXPECT_EQ(reportsOn([&] { offset = RsaDataOffset(type, bytes); }), 0u) << block;
        }
    }
}

// Nor does whether a block holds a key of the length asked for: the key that comes out is that one
// or the stand-in, which is made from the secret for every block, and which of them never shows.
TEST_F(ConstantTime, KeyTakingHidesWhetherTheBlockHeldAKey) {
    const std::string ff(2 * 100, 'f'), key = "000102030405060708090a0b0c0d0e0f";
    const Blob encrypted = ramp(128);
    for (const std::string& block :
         {"0002" + ff + "00" + key, "0002" + ff + "0000" + key, "0002" + ff + "00" + key + "10",
          "0102" + ff + "00" + key, "0002" + ff.substr(0, 14) + "00" + ff + key}) {
        Blob bytes = unhex(block), secret(32, 0x5a);
        VALGRIND_MAKE_MEM_UNDEFINED(bytes.data(), bytes.size());
        VALGRIND_MAKE_MEM_UNDEFINED(secret.data(), secret.size());
        std::array<uint8_t, 16> taken{};
        volatile bool done = false;
        EXPECT_EQ(reportsOn([&] { done = RsaTakeKey(bytes, secret, encrypted, taken); }), 0u)
            << block;
        EXPECT_TRUE(done);
        EXPECT_EQ(undefinedBits(taken), 8 * taken.size());
    }
}

// The same holds of the bytes of a MAC that is checked.
TEST_F(ConstantTime, MacComparisonHidesTheMac) {
    for (const auto& [algorithm, size] :
         {std::pair(CryptoAlgorithmId::kHmacSha1, 20), {CryptoAlgorithmId::kDesMac, 8}}) {
        Blob expected(size, 0x5a);
        VALGRIND_MAKE_MEM_UNDEFINED(expected.data(), expected.size());
        CryptoMAC mac;
        volatile bool same = false;
        EXPECT_EQ(reportsOn([&] {
                      same = mac.macAndVerify(asBytes("eight bytes"), algorithm, expected,
                                              asBytes("data"));
                  }),
                  0u);
    }
}

// Through the kernel's own ring: a public exponent decides the branches of publicPower.
TEST_P(ConstantTimeKernel, ALeakWouldBeReported) {
    const auto e = secret(1);
    const BigNum x = 2, n = (BigNum(1) << 1023) + 1;
    EXPECT_GT(reportsOn([&] { kernel.publicPower({x.limbs(), e, n.limbs()}); }), 0u);
}

}  // namespace
}  // namespace vrpki::test
