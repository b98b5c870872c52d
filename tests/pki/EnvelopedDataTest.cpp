#include <gtest/gtest.h>

#include "pki/CtEnvelopedData.h"
#include "pki/oidTexts.h"
#include "settings.h"
#include "support/Draft.h"
#include "support/octets.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

const Blob kNull = unhex("0500");
const Path kCipherOid = kEncryptedContentInfo / 1 / 0;
const Path kIv = kEncryptedContentInfo / 1 / 1;

// For Bob and Alice, unless a case says otherwise.
struct Making {
    std::vector<Blob> recipients = {pkiFile("bob-km.der"), pkiFile("alice-km.der")};
    int version = 0;
    oid::Text keyEncryptionOid = oid::kRsaEncryption;
    oid::Text contentEncryptionOid = oid::kSeedCbc;
    Blob contentKey = Blob(16, 7);
    Blob content = pkcs7Content();
    OctetArray output{};

    int make() {
        CtEnvelopedData handler;
        for (const Blob& recipient : recipients) {
            const int failure = handler.SetRecipientInfo(OctetArray(recipient), keyEncryptionOid);
            if (failure) return failure;
        }
        return handler.makeEnvelopedData(version, OctetArray(content), OctetArray(contentKey),
                                         contentEncryptionOid, output);
    }
};

int open(Bytes envelope, int index = 0, const Blob& key = pkiFile("alice-km.rsa")) {
    CtEnvelopedData handler;
    if (const int failure = handler.setEnvelopedData(OctetArray(envelope))) return failure;
    OctetArray content;
    const int result = handler.OpenEnvelopedData(OctetArray(key), index, content);
    EXPECT_EQ(blob(content), result == 0 ? pkcs7Content() : Blob());
    return result;
}

// All but the encrypted keys, the IV and the ciphertext.
Blob fixedPartOf(Bytes envelope) {
    Blob rest = blob(envelope);
    for (const Path& path :
         {kRecipientInfos / 0 / 3, kRecipientInfos / 1 / 3, kIv, kEncryptedContentInfo / 2}) {
        rest = replaced(rest, path, {});
    }
    return rest;
}

TEST(MakeEnvelopedData, WritesWhatOpenSslWritesForEitherVersion) {
    for (const auto& [version, peers] : {std::pair(0, "two-recipients.p7m"), {2, "key-ids.p7m"}}) {
        Making making{.version = version};
        ASSERT_EQ(making.make(), 0);
        EXPECT_EQ(fixedPartOf(making.output), fixedPartOf(pkcs7File(peers)));
        EXPECT_EQ(contentAt(making.output, kIv), blob(settings::kBuiltinIv));
        EXPECT_EQ(open(making.output, 0, pkiFile("bob-km.rsa")), 0);
        EXPECT_EQ(open(making.output, 1), 0);
    }
}

TEST(MakeEnvelopedData, RefusesWhatItCannotEncryptFor) {
    const Blob alice = pkiFile("alice-km.der");
    const Blob withoutKeyId = Draft(alice).dropExtension(Draft::kSubjectKeyId).withOldSignature();
    const Blob oddKey = tlv(0x30, {tlv(0x02, {Blob(192, 1)}), unhex("020103")});
    const Blob oddKeyInfo =
        replaced(Draft(alice).field(Draft::kPublicKeyInfo), {1}, {tlv(0x03, {{0}, oddKey})});
    const std::string rsaOf49 = oidOfSize(oid::kRsaEncryption, 49);
    const std::string rsaOf50 = oidOfSize(oid::kRsaEncryption, 50);
    const auto unwritable = unwritableOids(oid::kRsaEncryption);
    std::pair<Making, int> cases[] = {
        {{.recipients = {}}, -60613},
        {{.recipients = std::vector(5, alice)}, 0},
        {{.recipients = std::vector(6, alice)}, -60602},
        {{.recipients = {kNull}}, -60603},
        {{.recipients = {Draft(alice).dropExtensions().withOldSignature()}}, -60603},
        {{.recipients = {Draft(alice).addExtension(kNull).withOldSignature()}}, -1},
        {{.recipients = {Draft(alice).set(Draft::kPublicKeyInfo, oddKeyInfo).withOldSignature()}},
         -60616},
        {{.recipients = {withoutKeyId}}, 0},
        {{.recipients = {withoutKeyId}, .version = 2}, -60603},
        {{.version = 1}, -60607},
        {{.keyEncryptionOid = oid::kRsaOaepEncryptionSet}, -60605},
        {{.keyEncryptionOid = rsaOf49}, 0},
        {{.keyEncryptionOid = rsaOf50}, -60605},
        {{.keyEncryptionOid = unwritable[0]}, -60605},
        {{.keyEncryptionOid = unwritable[1]}, -60605},
        {{.contentEncryptionOid = oid::kDesEde3Cbc}, -60606},
        {{.contentKey = Blob(118, 7)}, -60614},
        {{.content = {}}, -60801},
    };
    for (auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        auto& [making, expected] = row;
        EXPECT_EQ(making.make(), expected);
        EXPECT_EQ(making.output.empty(), expected != 0);
    }
}

TEST(OpenEnvelopedData, TakesWhatOpenSslMadeAndNamesEachFlaw) {
    const Blob seed = pkcs7File("seed.p7m");
    const auto asVersion = [](int version, const Blob& envelope) {
        return replaced(envelope, kMessageVersion, {blob(encodeInteger(version))});
    };
    const std::pair<Blob, int> cases[] = {
        {seed, 0},
        {pkcs7File("des3.p7m"), 0},
        {pkcs7File("des.p7m"), 0},
        {asVersion(1, seed), 0},
        {asVersion(2, pkcs7File("des.p7m")), 0},
        {asVersion(2, pkcs7File("des3.p7m")), -1},
        {asVersion(3, seed), -60607},
        {elementAt(asVersion(2, seed), kBareMessage), 0},
        {elementAt(seed, kBareMessage), -60611},
        {pkcs7File("alice.p7s"), -60611},
        {{}, -60601},
        {replaced(seed, kFirstRecipient, {}), -60609},
        {repeated(seed, kFirstRecipient, 5), 0},
        {repeated(seed, kFirstRecipient, 6), -60610},
        {replaced(seed, kFirstRecipient, {kNull}), -60608},
        {asVersion(2, replaced(seed, kFirstRecipient, {kNull})), -60612},
        {replaced(seed, kFirstRecipient / 2 / 0, {oidOf(oid::kSha256WithRsa)}), -1},
        {replaced(seed, kEncryptedContentInfo, {kNull}), -1},
        {replaced(seed, kCipherOid, {oidOf(oid::kSha1)}), -1},
        {replaced(seed, kIv, {}), -1},
        {replaced(seed, kEncryptedContentInfo / 2, {}), -1},
    };
    for (const auto& row : cases) EXPECT_EQ(open(row.first), row.second) << &row - cases;
}

TEST(OpenEnvelopedData, NeedsTheKeyOfTheRecipientAtTheIndex) {
    const Blob envelope = pkcs7File("two-recipients.p7m");
    const Blob bob = pkiFile("bob-km.rsa");
    EXPECT_EQ(open(envelope, 0, bob), 0);
    EXPECT_EQ(open(envelope, 1), 0);
    EXPECT_EQ(open(envelope, 1, pkiFile("alice-sign.rsa")), -1);
    EXPECT_EQ(open(envelope, 1, pkiFile("alice-km.p8")), -1);
    EXPECT_EQ(open(envelope, 2), -60608);
    EXPECT_EQ(open(envelope, -1), -60608);

    const Blob modulus = contentAt(bob, {1});
    const Blob withoutSignByte = tlv(0x02, {{modulus.begin() + 1, modulus.end()}});
    EXPECT_EQ(open(envelope, 0, replaced(bob, {1}, {withoutSignByte})), -60615);
}

TEST(SplitEnvelopedData, ServesOneRecipientAndSeedAlone) {
    Making making{.recipients = {pkiFile("alice-km.der")}};
    ASSERT_EQ(making.make(), 0);
    OctetArray key, info, content;
    const auto split = [&](Bytes envelope) {
        return CtEnvelopedData::splitEnvelopedData(OctetArray(envelope), key, info);
    };
    EXPECT_EQ(split(pkcs7File("two-recipients.p7m")), -60610);
    EXPECT_EQ(split(replaced(making.output, kFirstRecipient, {kNull})), -60609);
    EXPECT_TRUE(key.empty() && info.empty());
    ASSERT_EQ(split(making.output), 0);
    EXPECT_EQ(blob(key), contentAt(making.output, kFirstRecipient / 3));

    const auto decrypt = [&](Bytes der) {
        return CtEnvelopedData::decryptWithSecretKey(OctetArray(der), OctetArray(making.contentKey),
                                                     content);
    };
    EXPECT_EQ(decrypt(kNull), -60601);
    EXPECT_EQ(decrypt(replaced(info, {1, 0}, {oidOf(oid::kDesEde3Cbc)})), -1);
    EXPECT_EQ(decrypt(info), 0);
    EXPECT_EQ(blob(content), pkcs7Content());
}

}  // namespace
}  // namespace vrpki::test
