#include <chrono>

#include "support/api.h"
#include "support/pkcs7Data.h"

// Whoever can hand envelopes to a service that opens them and time its answers must not learn
// whether the block that holds the content key is sound: that would be an oracle against every
// envelope ever sent to the key. The content is large, so that its decryption dominates.
namespace vrpki::test {
namespace {

constexpr size_t kContentSize = size_t{1} << 20;
constexpr int kRuns = 15;

class OpeningTime : public testing::Test {
protected:
    Blob envelopeOfOneMegabyte() {
        BytesOutput out;
        EXPECT_EQ(VRPK_EnvelopedData(context, cert.data(), lengthOf(cert), content.data(),
                                     lengthOf(content), &out.data, &out.length),
                  0u);
        return out.bytes();
    }

    // In seconds. The key that stands for an unsound block's is a wrong key: for about one block in
    // 256 it gives good padding, and then garbage for content.
    double timeToOpen(const Blob& envelope, bool sound) {
        BytesOutput out;
        const auto start = std::chrono::steady_clock::now();
        const uint32_t code =
            VRPK_DecEnvelopedData(context, cert.data(), lengthOf(cert), key.data(), lengthOf(key),
                                  envelope.data(), lengthOf(envelope), &out.data, &out.length);
        const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
        if (sound) {
            EXPECT_EQ(code, 0u);
            EXPECT_TRUE(out.bytes() == content);
        } else {
            EXPECT_TRUE(code == 0x1600008 || (code == 0 && out.bytes() != content)) << code;
        }
        return time.count();
    }

    static double median(std::vector<double> values) {
        const auto middle = values.begin() + std::ssize(values) / 2;
        std::ranges::nth_element(values, middle);
        return *middle;
    }

    Context context;
    const Blob content = ramp(kContentSize);
    const Blob cert = pkiFile("alice-km.der");
    const Blob key = pkiFile("alice-km.p8");
};

// Taken in turn, so that a change in the machine's load meets both alike.
TEST_F(OpeningTime, IsTheSameForASoundAndAnUnsoundKeyBlock) {
    const Blob sound = envelopeOfOneMegabyte();
    const Blob unsound = withKeyBlock(sound, "lead-not-zero");
    std::vector<double> soundTimes, unsoundTimes;
    for (int run = 0; run < kRuns; ++run) {
        soundTimes.push_back(timeToOpen(sound, true));
        unsoundTimes.push_back(timeToOpen(unsound, false));
    }
    const double soundTime = median(soundTimes), unsoundTime = median(unsoundTimes);
    const double ratio = std::max(soundTime, unsoundTime) / std::min(soundTime, unsoundTime);
    RecordProperty("soundMicroseconds", std::to_string(soundTime * 1e6));
    RecordProperty("unsoundMicroseconds", std::to_string(unsoundTime * 1e6));
    EXPECT_LT(ratio, 1.5) << "sound " << soundTime * 1e3 << " ms, unsound " << unsoundTime * 1e3
                          << " ms";
}

}  // namespace
}  // namespace vrpki::test
