/*
 * Checks hashing at two levels: the compression kernels, by the first 16 bytes of a digest over
 * many digests, and the CryptoHash engine, by published digests and error codes. The kernel tests
 * take the compression function as a template argument, so that every variant of a hash is held to
 * the same answer. Variants that need special instructions run only where cpuFeatures() reports
 * them.
 */
#include "crypto/CryptoHash.h"

#include "crypto/engine.h"
#include "crypto/hashChecks.h"
#include "platform/cpu.h"

namespace vrpki::test {
namespace {

using namespace hashChecks;

template <class Core, auto compress = Core::compress>
void expectAllLengths(std::string_view expected) {
    EXPECT_EQ(hex(digestOfAllLengths<MerkleDamgard<Core, compress>>()), expected);
}

// SHA-512 has blocks of 128 bytes, so ramps of at most 300 bytes hold no long run of blocks. The
// two further inputs do.
template <auto compress>
void expectSha512Kernel() {
    expectAllLengths<Sha512Core, compress>(kSha512);
    EXPECT_EQ(hex(sha512OfARun<compress>()), kSha512Run);
    EXPECT_EQ(hex(sha512OfRuns<compress>()), kSha512Runs);
}

// The answers are OpenSSL's, and RHash's for HAS-160.
TEST(Hashes, EveryKernelAgreesWithOtherLibraries) {
    constexpr std::string_view kSha1 = "6804e4ea9a6a8d4892d67a40ced19afe";
    constexpr std::string_view kSha256 = "b90e35153500e9a471591550ee25a954";
    expectAllLengths<Sha1Core, Sha1Core::compressPortable>(kSha1);
    expectAllLengths<Sha256Core, Sha256Core::compressPortable>(kSha256);
    expectSha512Kernel<Sha512Core::compressPortable>();
    // The feature test has to come first, since an instruction that the processor lacks would end
    // the whole program. On such a processor the test passes without this kernel.
    if (cpuFeatures().avx2) expectSha512Kernel<Sha512Core::compressAvx2>();
    if (cpuFeatures().avx512) expectSha512Kernel<Sha512Core::compressAvx512>();
    if (cpuFeatures().sha) {
        expectAllLengths<Sha1Core, Sha1Core::compressShaNi>(kSha1);
        expectAllLengths<Sha256Core, Sha256Core::compressShaNi>(kSha256);
    }
    expectAllLengths<Sha384Core>("80e3889f16595105b3522047c1e668b4");
    expectAllLengths<Md5Core>("eeb77f5f54b2e46b4849a40454d8e547");
    expectAllLengths<Has160Core>("b3e0a858b9c0dccfff482a90877a50d5");
}

TEST(CryptoHash, EachCodeGivesThePublishedDigest) {
    constexpr std::string_view kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
    // Codes 54 and 109 to 111 must all select SHA-1. The message of 1,000,000 bytes is exactly
    // 15,625 blocks of 64, so its padding takes a block of its own.
    const struct {
        int code;
        std::string message;
        std::string_view digest;
    } cases[] = {
        {53, "abc", "0164b8a914cd2a5e74c4f7ff082c4d97f1edf880"},
        {53, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "d2516ee1acfa5baf33dfc1c471e438449ef134c8"},
        {54, "abc", kSha1},
        {109, "abc", kSha1},
        {110, "abc", kSha1},
        {111, "abc", kSha1},
        {55, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {56, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded163"
         "1a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {57, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {58, "abc", "975e810488cf2a3d49838478124afce4b1c78804"},
        {58, std::string(1'000'000, 'a'), "d6ad6f0608b878da9b87999c2525cc84f4c9f18d"},
        {59, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    };
    // One engine takes all the codes in turn, so state left over from one algorithm would spoil
    // the next digest.
    CryptoHash engine;
    for (const auto& [code, message, expected] : cases) {
        OctetArray digest;
        EXPECT_TRUE(engine.digest(CryptoAlgorithmId{code}, OctetArray(message), digest));
        EXPECT_EQ(hex(digest), expected) << code;
    }
}

TEST(CryptoHash, FailuresLeaveTheOutputAlone) {
    CryptoHash engine;
    OctetArray output("kept");
    // An empty message is refused here, although hash() below accepts one.
    EXPECT_EQ(failure(engine, engine.digest(CryptoAlgorithmId::kSha1, {}, output)), 8);
    EXPECT_EQ(failure(engine, engine.digest(CryptoAlgorithmId::kRandom, output, output)), 5);
    EXPECT_EQ(failure(engine, engine.update(output)), 12) << "nothing is selected any more";
    EXPECT_EQ(output.text(), "kept");
}

TEST(CryptoHash, RawLayerTakesAnEmptyMessageAndChecksItsOutput) {
    CryptoHash engine;
    Blob output(16);
    size_t length = 0;
    EXPECT_TRUE(engine.hash(CryptoAlgorithmId::kMd5, output, length, asBytes("")));
    EXPECT_EQ(hex(output), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(length, 16u);

    ASSERT_TRUE(engine.init(CryptoAlgorithmId::kSha1));
    // A SHA-1 digest needs 20 bytes and the output has 16. An output of no bytes at all gets a
    // code of its own, 8.
    EXPECT_EQ(failure(engine, engine.finalize(output, length)), 3);
    EXPECT_EQ(failure(engine, engine.finalize({}, length)), 8);
}

}  // namespace
}  // namespace vrpki::test
