/*
 * Checks the random pool and the CryptoRandom engine that draws from it: which codes it accepts,
 * how the bytes are spread, when the pool may give any, and that neither threads nor forked
 * processes share output. The statistical checks use so many bytes that chance alone practically
 * never fails them.
 */
#include "crypto/CryptoRandom.h"

#include <set>
#include <thread>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "crypto/engine.h"
#include "crypto/randomPool.h"
#include "platform/entropy.h"

namespace vrpki::test {
namespace {

Blob draw(size_t size, bool (*generate)(MutableBytes) = RandomPoolBytes) {
    Blob bytes(size);
    EXPECT_TRUE(generate(bytes));
    return bytes;
}

size_t distinctValues(const Blob& bytes) {
    return std::set(bytes.begin(), bytes.end()).size();
}

TEST(CryptoRandom, FourCodesNameThePool) {
    CryptoRandom engine;
    std::set<Blob> seen;
    OctetArray random;
    for (const int code : {23, 28, 54, 60}) {
        EXPECT_TRUE(engine.generateRandom(CryptoAlgorithmId{code}, 21, random));
        EXPECT_EQ(random.size(), 21u);
        // Two draws of 21 bytes agree by chance once in 2^168 times, so a repeat means that the
        // bytes are not fresh.
        EXPECT_TRUE(seen.insert(blob(random)).second);
    }
    EXPECT_EQ(failure(engine, engine.generateRandom(CryptoAlgorithmId::kRc2, 8, random)), 5);
    EXPECT_EQ(random.size(), 21u);
    // A negative size counts as success and empties the output, unlike the failure before it,
    // which left the 21 bytes in place.
    EXPECT_TRUE(engine.generateRandom(CryptoAlgorithmId::kRandom, -1, random));
    EXPECT_TRUE(random.empty());
}

TEST(RandomPool, SingleBytesTakeEveryValue) {
    Blob bytes(20'000);
    // Each byte is a request of its own. The chance that a given value is missing from 20,000 of
    // them is (255/256)^20000, about 1 in 10^34.
    for (uint8_t& byte : bytes) byte = draw(1)[0];
    EXPECT_EQ(distinctValues(bytes), 256u);
}

TEST(RandomPool, NonZeroBytesTakeEveryOtherValue) {
    RandomPoolSeed(ramp(3000));  // goes round the ring
    const Blob bytes = draw(20'000, RandomPoolNonZeroBytes);
    EXPECT_EQ(std::ranges::count(bytes, 0), 0);
    EXPECT_EQ(distinctValues(bytes), 255u);
}

TEST(RandomPool, GivesNothingUntilTheSystemHasSeededIt) {
    // Static, so that the lambda can read it without a capture. It is set separately because a
    // static is initialised only once, even if the test is repeated in one process.
    static bool available;
    available = false;
    RandomPool pool([](MutableBytes seed) { return available && systemEntropy(seed); });
    Blob bytes(16);
    pool.stir(asBytes("no substitute"));
    EXPECT_FALSE(pool.generate(RandomPool::Use::kGeneral, bytes));
    // Asked again, because a failed attempt must not count as a seeding, and neither may the
    // stir() before it.
    EXPECT_FALSE(pool.generate(RandomPool::Use::kGeneral, bytes));
    EXPECT_EQ(bytes, Blob(16));

    available = true;
    EXPECT_TRUE(pool.generate(RandomPool::Use::kGeneral, bytes));
    available = false;
    // Once seeded, the pool serves general use without the system, but kRsa still needs the system
    // here.
    EXPECT_TRUE(pool.generate(RandomPool::Use::kGeneral, bytes));
    EXPECT_FALSE(pool.generate(RandomPool::Use::kRsa, bytes));
}

TEST(RandomPool, ThreadsNeverGetTheSameBytes) {
    std::vector<Blob> values(8000);
    const auto fillHalf = [&](size_t first) {
        // One thread fills the even places and the other the odd ones, so they share no element
        // and need no lock.
        for (size_t i = first; i < values.size(); i += 2) values[i] = draw(16);
    };
    std::thread other(fillHalf, 0);
    fillHalf(1);
    other.join();
    EXPECT_EQ(std::set(values.begin(), values.end()).size(), values.size());
}

#ifndef _WIN32
TEST(RandomPool, AForkedChildGetsOtherBytesThanItsParent) {
    // Makes sure that the pool is seeded before the fork, so that both processes start from the
    // same state.
    draw(16);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    const Blob own = draw(16);
    // _exit() keeps the child from going on into the remaining tests and from running the exit
    // handlers it copied from its parent.
    if (child == 0) _exit(write(ends[1], own.data(), own.size()) < 0);

    // With this end left open, read() would wait for ever if the child died without writing.
    close(ends[1]);
    Blob childs(16);
    EXPECT_EQ(read(ends[0], childs.data(), childs.size()), 16);
    close(ends[0]);
    waitpid(child, nullptr, 0);
    EXPECT_NE(own, childs);
}
#endif

}  // namespace
}  // namespace vrpki::test
