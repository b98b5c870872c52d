/*
 * Checks the value that ties a certificate holder to an identity number (VID): a hash over the
 * number and a random value. The first tests verify stored VIDs, whole and altered, through a
 * helper that also checks the match flag. The fixture then has an encrypted VID made for the CA's
 * public key, and opens it with the CA's private key to see what is inside.
 */
#include <gtest/gtest.h>

#include "asn1/oids.h"
#include "crypto/CryptoAsymmetric.h"
#include "pki/CtEncrypedVID.h"
#include "pki/certificates.h"
#include "pki/ctVID.h"
#include "pki/oidTexts.h"
#include "support/keyFiles.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

// The flag must be true for kOk and false for every other result, so callers may rely on either.
int verify(const Blob& vid, const char* identityNumber = kAlice.identityNumber,
           const Blob& random = kAlice.random()) {
    bool matched = false;
    const int result =
        ctVID::verifyVid(OctetArray(vid), identityNumber, OctetArray(random), matched);
    EXPECT_EQ(matched, result == ctVID::kOk);
    return result;
}

TEST(VerifyVid, NeedsBothTheNumberAndTheRandomValue) {
    Blob otherRandom = kAlice.random();
    // One flipped bit in the last byte is enough to make another random value.
    otherRandom.back() ^= 1;
    for (const char* file : {"alice-sha1.vid", "alice-sha256.vid", "alice-md5.vid"}) {
        const Blob vid = keysFile(file);
        EXPECT_EQ(verify(vid), ctVID::kOk) << file;
        EXPECT_EQ(verify(vid, "9001012345679"), ctVID::kMismatch);
        EXPECT_EQ(verify(vid, "9001012345678*"), ctVID::kMismatch);
        EXPECT_EQ(verify(vid, kAlice.identityNumber, otherRandom), ctVID::kMismatch);
        // An empty random value has its own code and does not count as a mismatch.
        EXPECT_EQ(verify(vid, kAlice.identityNumber, {}), ctVID::kNoRandomNum);
    }
}

TEST(VerifyVid, ComparesAWholeHashOfAKnownKind) {
    const Blob vid = keysFile("alice-sha1.vid");
    const Blob hash = contentAt(vid, {1, 0});
    const auto holding = [&](const std::vector<Blob>& parts) {
        return replaced(vid, {1, 0}, {tlv(0x04, parts)});
    };
    // A byte after the hash is tolerated, but a hash that is one byte short or empty must not
    // match on the part that is there.
    EXPECT_EQ(verify(holding({hash, {0xEE}})), ctVID::kOk);
    EXPECT_EQ(verify(holding({Blob(hash.begin(), hash.end() - 1)})), ctVID::kMismatch);
    EXPECT_EQ(verify(holding({})), ctVID::kMismatch);
    EXPECT_EQ(verify(replaced(vid, {0, 0}, {kForeignOid})), ctVID::kUnknownHash);
    // The bytes read 1.3.14.3.2.26.1, which is SHA-1 with one more arc: an identifier is
    // recognised by how it begins.
    EXPECT_EQ(verify(replaced(vid, {0, 0}, {unhex("0606 2b0e03021a01")})), ctVID::kOk);
    // The VID has lost its hash and the random value is empty too. kBadVid shows that the VID is
    // judged first.
    EXPECT_EQ(verify(replaced(vid, {1}, {}), kAlice.identityNumber, {}), ctVID::kBadVid);
}

class EncryptedVid : public testing::Test {
protected:
    int make(oid::Text encryption, oid::Text hash, const OctetArray& publicKey) {
        return CtEncrypedVID::makeEncryptedVid(kAlice.identityNumber, OctetArray(kAlice.random()),
                                               ca.issuerAndSerialNumber(), publicKey, encryption,
                                               hash, made);
    }

    // Serves as the recipient: its public key encrypts, and its issuer and serial number are
    // written into the result.
    const DecodedCertificate ca{OctetArray(pkiFile("ca.der"))};
    OctetArray made;
};

TEST_F(EncryptedVid, GivesTheCaTheVidAndTheRandomValue) {
    ASSERT_EQ(make(oid::kRsaEncryption, oid::kSha1, *ca.publicKey()), CtEncrypedVID::kOk);
    // Taken from the result itself, so the comparison below checks only the frame around it; the
    // contents are checked by decrypting.
    const Blob ciphertext = contentAt(made, {2, 0});
    EXPECT_EQ(blob(made), tlv(0x30, {unhex("a20f 300d 06092a864886f70d010101 0500"),
                                     tlv(0xA3, {blob(ca.issuerAndSerialNumber())}),
                                     tlv(0xA4, {tlv(0x04, {ciphertext})})}));

    OctetArray plaintext;
    ASSERT_TRUE(CryptoAsymmetric().decrypt(CryptoAlgorithmId::kRsa2048, CryptoKeyType::kPrivate,
                                           OctetArray(pkiFile("ca.rsa")), OctetArray(ciphertext),
                                           plaintext));
    // The random value travels as a BIT STRING with no unused bits, beside the same VID that the
    // verifying tests read.
    EXPECT_EQ(blob(plaintext),
              tlv(0x30, {keysFile("alice-sha1.vid"), tlv(0x03, {{0}, kAlice.random()})}));
}

TEST_F(EncryptedVid, RefusesOtherAlgorithmsAndBadKeys) {
    const OctetArray key = *ca.publicKey();
    EXPECT_EQ(make(oid::kRsaEncryption, oid::kMd5, key), CtEncrypedVID::kUnsupportedAlgorithm);
    EXPECT_EQ(make(oid::kSha256WithRsa, oid::kSha1, key), CtEncrypedVID::kUnsupportedAlgorithm);
    // These begin as SHA-1 and are still refused, since they could not be written into the output.
    for (const std::string& hash : unwritableOids(oid::kSha1)) {
        EXPECT_EQ(make(oid::kRsaEncryption, hash, key), CtEncrypedVID::kUnsupportedAlgorithm);
    }
    // A whole certificate is passed where a bare public key belongs.
    EXPECT_EQ(make(oid::kRsaEncryption, oid::kSha1, ca.der()), CtEncrypedVID::kCryptoFailed);
    EXPECT_TRUE(made.empty());
}

}  // namespace
}  // namespace vrpki::test
