/*
 * Runs the shared Montgomery checks on each kernel. The fixture takes the kernel as its parameter,
 * skips it where the processor lacks its instructions, and hands the check an Expectations object
 * that reports and counts the comparisons. The checks make up their own numbers, except that the
 * signing test reads keys and signatures from vector files.
 */
#include <gtest/gtest.h>

#include "crypto/CryptoHash.h"
#include "crypto/RsaKey.h"
#include "crypto/montgomeryChecks.h"
#include "crypto/rsaVectors.h"
#include "platform/cpu.h"

namespace vrpki::test {
namespace {

using namespace montgomery;
using namespace montgomeryChecks;

// Each comparison as an expectation, which names what was compared; and their count.
class Expectations {
public:
    bool operator()(std::string_view what, size_t index, const BigNum& actual,
                    const BigNum& expected) {
        ++count_;
        EXPECT_EQ(actual, expected) << what << ", case " << index;
        // The result lets a check stop at its first difference. ASSERT_EQ could not be used here,
        // as it returns no value.
        return actual == expected;
    }

    size_t count() const { return count_; }

private:
    size_t count_ = 0;
};

class Montgomery : public testing::TestWithParam<const Kernel*> {
protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running, but TearDown() still runs and so has
        // to ask IsSkipped().
        if (GetParam() == &kIfmaKernel && !cpuFeatures().avx512Ifma) GTEST_SKIP();
        if (GetParam() == &kAdxKernel && !cpuFeatures().adx) GTEST_SKIP();
    }

    // A check that compares nothing fails.
    void TearDown() override {
        if (IsSkipped()) return;
        EXPECT_GT(expect_.count(), 0u) << "the check compared nothing";
    }

    static const Kernel& kernel() { return *GetParam(); }

    Expectations expect_;
};

// Looked up by parameter index, so the order must match that of the kernels in testing::Values
// below.
constexpr const char* kKernelNames[] = {"portable", "ifma", "adx"};

INSTANTIATE_TEST_SUITE_P(Kernels, Montgomery,
                         testing::Values(&kPortableKernel, &kIfmaKernel, &kAdxKernel),
                         [](const auto& test) { return kKernelNames[test.index]; });

TEST_P(Montgomery, AgreesWithDivisionAtEveryLength) {
    agreesWithDivisionAtEveryLength(kernel(), expect_);
}

TEST_P(Montgomery, AgreesAtFullWidthAndOneBitShort) {
    agreesAtFullWidthAndOneBitShort(kernel(), expect_);
}

TEST_P(Montgomery, AgreesWithThePortableKernel) {
    agreesWithThePortableKernel(kernel(), expect_);
}

// The DigestInfo that each line signs: of SHA-1 in RSA Laboratories' vectors, and given whole in
// Wycheproof's.
std::vector<Signing> signings() {
    std::vector<Signing> signings;
    const auto add = [&](const Vector& vector, const OctetArray& info) {
        const RsaKey key = RsaDecodePrivateKey(withoutVersion(vector.privateKey)).value();
        signings.push_back({key.n, key.e, key.d, key.p, key.q, key.dP, key.dQ, key.qInv,
                            BigNum::fromBytes(info), BigNum::fromBytes(vector.block)});
    };
    for (const Vector& vector : readVectors("signatures.txt")) {
        OctetArray digest;
        EXPECT_TRUE(CryptoHash().digest(CryptoAlgorithmId::kSha1, vector.message, digest));
        // The fixed bytes are the DER head of a SHA-1 DigestInfo. Its length 0x21 is 33: 11 bytes
        // for the algorithm, 2 for the octet string's head 0414, and 20 of digest.
        add(vector, OctetArray::join({octets("3021300906052b0e03021a05000414"), digest}));
    }
    for (const Vector& vector : readVectors("wycheproof.txt")) add(vector, vector.message);
    return signings;
}

TEST_P(Montgomery, SignsThePkcs1Vectors) {
    const std::vector<Signing> all = signings();
    for (size_t i = 0; i < all.size(); ++i) {
        // Adds the modulus length in bits to the message of any comparison that fails in this
        // round.
        SCOPED_TRACE(all[i].n.bitCount());
        signs(kernel(), i, all[i], expect_);
    }
}

TEST_P(Montgomery, CarriesThroughRunsOfOnes) {
    carriesThroughRunsOfOnes(kernel(), expect_);
}

TEST_P(Montgomery, CarriesThroughWholeLimbsOfOnes) {
    carriesThroughWholeLimbsOfOnes(kernel(), expect_);
}

TEST_P(Montgomery, TakesZerosAndOnes) {
    takesZerosAndOnes(kernel(), expect_);
}

TEST_P(Montgomery, CombinesPrimesOfAnyLengthsInEitherOrder) {
    combinesPrimesOfAnyLengthsInEitherOrder(kernel(), expect_);
}

}  // namespace
}  // namespace vrpki::test
