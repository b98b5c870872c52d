#include <gtest/gtest.h>
#include <valgrind/memcheck.h>

#include <random>

#include "crypto/primitives/BigNum.h"
#include "crypto/primitives/montgomery.h"

// Valgrind reports every branch and every address that depends on undefined memory. With the
// secrets marked as undefined, that is what could leak them. It cannot run the IFMA kernel.
namespace vrpki::test {
namespace {

using namespace montgomery;

class ConstantTime : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RUNNING_ON_VALGRIND); }

    std::vector<Limb> secret(size_t size) {
        std::vector<Limb> limbs(size);
        for (Limb& limb : limbs) limb = random_() | 1;
        VALGRIND_MAKE_MEM_UNDEFINED(limbs.data(), size * sizeof(Limb));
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

TEST_F(ConstantTime, PrivateOperationHidesPrimesExponentsAndInput) {
    for (const auto& [pSize, qSize] : {std::pair(8, 8), {16, 16}, {9, 17}}) {
        const auto x = secret(pSize + qSize), p = secret(pSize), q = secret(qSize);
        const auto dP = secret(pSize), dQ = secret(qSize), qInverse = secret(pSize);
        EXPECT_EQ(reportsOn([&] {
                      crtPower(kPortableKernel, {x, dP, p}, {x, dQ, q}, qInverse);
                  }),
                  0u);
    }
}

TEST_F(ConstantTime, PowerHidesAFullLengthExponent) {
    const auto x = secret(32), d = secret(32), n = secret(32);
    EXPECT_EQ(reportsOn([&] { kPortableKernel.secretPower({x, d, n}); }), 0u);
}

// The message that is encrypted, and the one that a decryption checks before handing it out.
TEST_F(ConstantTime, PublicOperationHidesItsInput) {
    const auto x = secret(32), n = secret(32);
    EXPECT_EQ(reportsOn([&] { kPortableKernel.publicPower({x, BigNum(65537).limbs(), n}); }), 0u);
}

TEST_F(ConstantTime, ALeakWouldBeReported) {
    const auto e = secret(1);
    const BigNum x = 2, n = 101;
    EXPECT_GT(reportsOn([&] { kPortableKernel.publicPower({x.limbs(), e, n.limbs()}); }), 0u);
}

}  // namespace
}  // namespace vrpki::test
