#include "pki/signatureTokens.h"

#include <gtest/gtest.h>

#include "crypto/CryptoAsymmetric.h"
#include "pki/signatures.h"
#include "pki/signing.h"
#include "support/Draft.h"
#include "support/octets.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

const Blob kNull = unhex("0500");

Blob tokenList() {
    return elementAt(pkcs7File("alice.tokens"), {0});
}

TEST(SignatureValue, HandsOutTheListOnlyUnderItsSignersSignature) {
    const Blob alice = pkiFile("alice-sign.der");
    const Blob good = pkcs7File("alice.tokens");
    const OctetArray digest = digestOf(CryptoAlgorithmId::kSha1, OctetArray(tokenList()));
    const Blob looseBlock =
        replaced(encodeDigestInfo(oid::kSha1, digest), {0, 1}, {unhex("040100")});
    OctetArray looseSignature;
    ASSERT_TRUE(CryptoAsymmetric().encrypt(CryptoAlgorithmId::kRsa2048, CryptoKeyType::kPrivate,
                                           OctetArray(pkiFile("alice-sign.rsa")),
                                           OctetArray(looseBlock), looseSignature));
    struct Case {
        Blob certificate, signedList;
        int result;
    };
    const Case cases[] = {
        {alice, good, 0},
        {{}, good, 0x3000002},
        {alice, {}, 0x3000003},
        {kNull, good, 0x3000004},
        {Draft(alice).set(Draft::kAlgorithm, kNull).withOldSignature(), good, 0x3000005},
        {alice, replaced(good, {3}, {}), 0x3000006},
        {pkiFile("alice-km.der"), good, 0x3000007},
        {alice, replaced(good, {1}, {kNull}), 0x3000008},
        {pkiFile("bob-sign.der"), pkcs7File("bob.tokens"), 0x3000009},
        {alice, replaced(good, {3}, {tlv(0x04, {blob(looseSignature)})}), 0x300000a},
        {alice, replaced(good, {3}, {tlv(0x04, {blob(signNothing("alice-sign.rsa"))})}), 0x300000a},
        {alice, replaced(good, {0, 1}, {}), 0x300000c},
        {alice, replaced(good, {1, 0}, {blob(encodeOid(oid::kSha256WithRsa))}), 0x300000d},
    };
    for (const auto& [certificate, signedList, result] : cases) {
        OctetArray list;
        EXPECT_EQ(ctSignatureValue::verifySignatureValue(OctetArray(certificate),
                                                         OctetArray(signedList), list),
                  result);
        EXPECT_EQ(blob(list), result == 0 ? tokenList() : Blob());
    }
}

TEST(SignatureToken, TheFirstTokenOfTheNameDecides) {
    const Blob list = tokenList();
    const Blob terms = pkcs7File("terms.txt");
    struct Case {
        Blob list;
        std::string_view name;
        Blob data;
        int result;
    };
    const Case cases[] = {
        {list, "content.txt", pkcs7Content(), 0},
        {list, "terms.txt", terms, 0},
        {{}, "terms.txt", terms, 0x300000e},
        {list, "terms.txt", {}, 0x300000f},
        {unhex("3000"), "terms.txt", terms, 0x3000010},
        {replaced(list, {0, 0}, {tlv(0x0C, {blob("a")})}), "terms.txt", terms, 0x3000011},
        {replaced(list, {1, 1}, {kNull}), "terms.txt", terms, 0x3000012},
        {list, "content.txt", terms, 0x3000013},
        {replaced(list, {0, 0}, {elementAt(list, {1, 0})}), "terms.txt", terms, 0x3000013},
        {replaced(list, {1, 1, 0}, {blob(encodeOid(oid::kMd5))}), "terms.txt", terms, 0x3000014},
        {list, "terms", terms, 0x3000015},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(
            ctSignatureToken::verifyToken(OctetArray(row.list), row.name, OctetArray(row.data)),
            row.result);
    }
}

TEST(SignatureToken, EveryNameMustOccurInTheAllowedText) {
    const auto check = [](const Blob& list, std::string_view allowed) {
        return ctSignatureToken::checkTokenNames(OctetArray(list), allowed);
    };
    EXPECT_EQ(check(tokenList(), "old-terms.txt;content.txt"), 0);
    EXPECT_EQ(check(tokenList(), "content.txt"), 0x3000016);
    EXPECT_EQ(check({}, ""), 0x300000e);
    EXPECT_EQ(check(unhex("3000"), ""), 0x3000010);
    EXPECT_EQ(check(replaced(tokenList(), {1}, {kNull}), "content.txt"), 0x3000011);
}

}  // namespace
}  // namespace vrpki::test
