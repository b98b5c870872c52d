/*
 * Makes and verifies HMAC protection over one fixed header and body, varying only the MAC
 * algorithm and the iteration count, and compares the results with known values.
 */
#include <gtest/gtest.h>

#include "cmp/ctPKIProtection.h"
#include "support/octets.h"

// The test CA checks the DES MAC and the signatures. The values here are Python's.
namespace vrpki::test {
namespace {

using enum CryptoAlgorithmId;

// The secret, the salt, the count and the algorithms are all in place before the protected part is
// made.
ctPKIProtection protectionWith(CryptoAlgorithmId mac, int iterationCount) {
    ctPKIProtection protection;
    protection.setSecret(OctetArray("secret"));
    protection.setSaltAndIteration(OctetArray("salt"), iterationCount);
    protection.setHashAlgorithm(kSha1);
    protection.setMacAlgorithm(mac);
    protection.makeProtectedPart(octets("3000"), octets("b3020500"));
    return protection;
}

TEST(PkiProtection, CutsAnHmacToEightBytes) {
    // A count of 0 gives the same MAC as 1.
    for (const int count : {0, 1}) {
        // The content is the count of unused bits, 0, and eight of HMAC-SHA-1's twenty bytes.
        EXPECT_EQ(protectionWith(kHmacSha1, count).generateMAC(),
                  octets("030900 80fa11e3e6f0aa62"));
    }
    EXPECT_TRUE(protectionWith(kHmac, 1).generateMAC().empty());
}

TEST(PkiProtection, VerifiesAWholeHmacUnderTheSecretFollowedByTheSalt) {
    const OctetArray mac = octets("031500 77185772517e6428d1f3619aadeb95f3236ddddf");
    EXPECT_EQ(protectionWith(kHmac, 3).verifyMAC(mac), 0);
    EXPECT_EQ(protectionWith(kHmacSha1, 3).verifyMAC(mac), 0);
    // One iteration less gives another key, hence -1, which also answers a value that is no BIT
    // STRING.
    EXPECT_EQ(protectionWith(kHmacSha1, 2).verifyMAC(mac), -1);
    EXPECT_EQ(protectionWith(kHmacSha1, 3).verifyMAC(octets("0500")), -1);
    EXPECT_EQ(protectionWith(kDesMac, 3).verifyMAC(mac), -2);
}

}  // namespace
}  // namespace vrpki::test
