#include "pki/signing.h"

namespace vrpki::test {
namespace {

using Fault = SignedDigest::Fault;

OctetArray publicKeyOf(const std::string& file) {
    return DecodedCertificate(pkiOctets(file)).publicKey().value();
}

SignedDigest opened(std::string_view blockHex) {
    return openSignature(publicKeyOf("bob-sign.der"), signBlock("bob-sign.rsa", unhex(blockHex)));
}

TEST(Signatures, AreTheBytesThatOpenSslMade) {
    for (const auto& [file, hash] :
         {std::pair("alice-sign.der", hashes::kSha256), std::pair("bob-sign.der", hashes::kSha1)}) {
        const Certificate made = DecodedCertificate(pkiOctets(file)).certificate();
        const OctetArray& data = made.getTbsCertificate();
        EXPECT_EQ(signMessage(CryptoAlgorithmId::kRsa2048, pkiOctets("ca.rsa"), hash, data),
                  made.getSignatureValue());

        const SignedDigest digest = openSignature(publicKeyOf("ca.der"), made.getSignatureValue());
        EXPECT_TRUE(signs(digest, data, {hashes::kSha1, hashes::kSha256}));
        EXPECT_FALSE(signs(digest, data, {hashes::kSha512}));
        EXPECT_FALSE(signs(digest, OctetArray("other"), {hash}));
    }
}

TEST(Signatures, TakeADigestInfoWithNullOrNoParameters) {
    for (const char* block : {"300f 3009 06052b0e03021a 0500 0402aabb",  //
                              "300d 3007 06052b0e03021a 0402aabb"}) {
        EXPECT_EQ(opened(block).digestOid, oid::kSha1);
        EXPECT_TRUE(opened(block).matches(octets("aabb")));
        EXPECT_FALSE(opened(block).matches(octets("aa")));
    }
}

TEST(Signatures, LeaveNoSpareByteInTheBlock) {
    for (const char* block : {
             "300f 3009 06052b0e03021a 0500 0402aabb 00",    // after the end
             "3011 3009 06052b0e03021a 0500 0402aabb 0500",  // a third element
             "3011 300b 06052b0e03021a 0500 0500 0402aabb",  // after the parameters
             "3011 300b 06052b0e03021a 0402cccc 0402aabb",   // as the parameters
             "3010 300a 06052b0e03021a 0501cc 0402aabb",     // inside the NULL
             "30810f 3009 06052b0e03021a 0500 0402aabb",     // in a length
             "3010 3009 06052b0e03021a 0500 048102aabb",
             "3010 300a 06062b0e0302801a 0500 0402aabb",  // before an arc
             "3010 300a 06062b0e03021acc 0500 0402aabb",  // as an unfinished arc
             "3013 300d 06092b0effffffffffff1a 0500 0402aabb",
             "300a 3004 0600 0500 0402aabb",            // no identifier
             "a00f 3009 06052b0e03021a 0500 0402aabb",  // in a tag
             "300f 3009 06052b0e03021a 0500 8002aabb",
         }) {
        EXPECT_EQ(opened(block).fault, Fault::kNoDigestInfo) << block;
        EXPECT_FALSE(opened(block).matches(octets("aabb"))) << block;
    }
}

TEST(Signatures, NeverMatchTheEmptyResultOfAFailedHashing) {
    EXPECT_FALSE(signs(opened("300d 3009 06052b0e03021a 0500 0400"), {}, {hashes::kSha1}));
}

TEST(Signatures, TellWhatIsWrongWithTheKey) {
    const OctetArray signature = signBlock("ca.rsa", unhex("3000"));
    EXPECT_EQ(openSignature(octets("0500"), signature).fault, Fault::kNoRsaPublicKey);
    EXPECT_EQ(openSignature(octets("3006 020105 020103"), signature).fault, Fault::kKeySize);
    EXPECT_EQ(openSignature(publicKeyOf("root.der"), signature).fault, Fault::kRsaFailed);
    EXPECT_EQ(openSignature(publicKeyOf("ca.der"), signNothing("ca.rsa")).fault,
              Fault::kEmptyBlock);
}

}  // namespace
}  // namespace vrpki::test
