/*
 * Checks MACs against published and independently computed answers, through the CryptoMAC engine
 * and, for SHA-256, through HmacSha256 directly. Each message is taken whole and then in two
 * pieces under the key already set, so finishing one message must leave the object ready for the
 * next. The other tests fix the error codes of verification and of bad arguments, and check that a
 * failed call leaves its output alone.
 */
#include "crypto/CryptoMAC.h"

#include "crypto/primitives/Hmac.h"

#include "crypto/engine.h"

namespace vrpki::test {
namespace {

using enum CryptoAlgorithmId;

TEST(CryptoMAC, GivesKnownAnswersWholeAndInPieces) {
    const Blob desKey = unhex("0123456789abcdef");
    // kHmac must give HMAC-SHA-1 like kHmacSha1. The limit for keys is SHA-1's block of 64 bytes.
    // The DES MAC fills its data with zeros: the 28-byte message gets 4 to make four blocks of 8,
    // and the 24-byte one, though already whole, gets 8 more.
    const struct {
        CryptoAlgorithmId algorithm;
        Blob key;
        std::string_view data, mac;
    } cases[] = {
        // RFC 2202
        {kHmacSha1, Blob(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {kHmac, blob("Jefe"), "what do ya want for nothing?",
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {kHmacSha1, Blob(80, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        // OpenSSL: the longest key that is used as it is, and the shortest that is hashed.
        {kHmacSha1, ramp(64), "data", "8a4b939f5bcab3e08928c4332213aa8a2d4f66d8"},
        {kHmacSha1, ramp(65), "data", "fa723998e03c604dfad86f9f16b5b919b965829c"},
        // FIPS 113
        {kDesMac, desKey, "7654321 Now is the time for ", "f12d5e9a94dcd5f3"},
        // OpenSSL's DES-CBC of whole blocks and one more of zeros.
        {kDesMac, desKey, "Now is the time for all ", "7256187291885dba"},
    };
    CryptoMAC engine;
    for (const auto& [algorithm, key, data, expected] : cases) {
        OctetArray mac;
        EXPECT_TRUE(engine.generateMAC(algorithm, OctetArray(key), OctetArray(data), mac));
        EXPECT_EQ(hex(mac), expected);

        // The key stays set for a second message.
        EXPECT_TRUE(engine.update(asBytes(data.substr(0, 3))));
        EXPECT_TRUE(engine.update(asBytes(data.substr(3))));
        EXPECT_TRUE(engine.verifyFinalize(unhex(expected))) << expected;
    }
}

// The same HMAC over SHA-256, which no MAC algorithm offers but the opening of envelopes uses.
TEST(CryptoMAC, HmacOverSha256GivesKnownAnswersWholeAndInPieces) {
    const struct {
        Blob key;
        std::string_view data, mac;
    } cases[] = {
        // RFC 4231
        {Blob(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {blob("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Blob(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        // Python's hmac: the longest key that is used as it is, and the shortest that is hashed.
        {ramp(64), "data", "d042969c6684ddec29a78c05155503a21efcad1d70b07e22febe55216365c67c"},
        {ramp(65), "data", "14dd50148c94635aabf78c8bfb31be462fecf178c0b0e6152c0ef5575f21bf16"},
    };
    for (const auto& [key, data, expected] : cases) {
        HmacSha256 mac(key);
        // finish() must give the MAC and also go back to the state just after the key was set,
        // because the next update() follows with no new key.
        EXPECT_EQ(hex(mac.update(asBytes(data)).finish()), expected);
        mac.update(asBytes(data.substr(0, 3))).update(asBytes(data.substr(3)));
        EXPECT_EQ(hex(mac.finish()), expected) << "the key stays set for a second message";
    }
}

TEST(CryptoMAC, VerifiesOnlyTheExactMac) {
    const OctetArray key("Jefe");
    const OctetArray data("what do ya want for nothing?");
    // The first 19 of the MAC's 20 bytes; each call below adds its own ending.
    const std::string start = "effcdf6ae5eb2fa2d27416d5f184df9c259a7c";
    CryptoMAC engine;
    const auto verify = [&](const std::string& mac) {
        return engine.verifyMAC(kHmacSha1, key, data, octets(mac));
    };
    EXPECT_TRUE(verify(start + "79"));
    // A wrong MAC makes the call return false with code 0, which tells it from an operation that
    // could not be done. One byte too many counts as a wrong MAC too, but one too few gives 1.
    EXPECT_EQ(failure(engine, verify(start + "78")), 0);
    EXPECT_EQ(failure(engine, verify(start + "7900")), 0);
    EXPECT_EQ(failure(engine, verify(start)), 1);
    EXPECT_EQ(failure(engine, verify("")), 8);
}

TEST(CryptoMAC, RefusesBadArguments) {
    // Seven bytes will do as an HMAC key but are one short of a DES key, hence the 7 for kDesMac
    // below.
    const OctetArray text("7 bytes");
    OctetArray mac("kept");
    CryptoMAC engine;
    EXPECT_EQ(failure(engine, engine.generateMAC(CryptoAlgorithmId{64}, text, text, mac)), 5);
    EXPECT_EQ(failure(engine, engine.generateMAC(kHmacSha1, {}, text, mac)), 6);
    EXPECT_EQ(failure(engine, engine.generateMAC(kHmacSha1, text, {}, mac)), 8);
    EXPECT_EQ(failure(engine, engine.generateMAC(kDesMac, text, text, mac)), 7);
    EXPECT_EQ(failure(engine, engine.update(text)), 12) << "the key before is gone";
    EXPECT_EQ(mac.text(), "kept");
}

}  // namespace
}  // namespace vrpki::test
