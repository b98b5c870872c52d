#include "pki/CtEncryptedPrivateKeyInfo.h"

#include <gmock/gmock.h>

#include "pki/keyDerivation.h"
#include "pki/pbe.h"
#include "settings.h"
#include "support/keyFiles.h"
#include "support/keysAround.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

using Handler = CtEncryptedPrivateKeyInfo;
using enum Handler::Result;

class EncryptedKey : public testing::Test {
protected:
    EncryptedKey() {
        handler.setPassword(kKeyPassword);
        handler.setPbeAlgorithmOid(oid::kPbeWithSha1AndSeedCbc);
        EXPECT_EQ(handler.setParameter("saltsalt", 1024), kOk);
    }

    int open(const Blob& key) { return handler.getPrivateInfo(OctetArray(key)); }

    const OctetArray keyInfo{pkiFile("bob-sign.p8")};
    Handler handler;
    OctetArray made;
};

TEST_F(EncryptedKey, MakesAndOpensTheNpkiSchemeAsOthersDo) {
    EXPECT_EQ(handler.setParameter("7 bytes", 1), kBadSalt);
    EXPECT_EQ(handler.setParameter("9 bytes..", 1), kBadSalt);
    ASSERT_EQ(handler.makeEncryptedPrivateKeyInfo(keyInfo, made), kOk);
    EXPECT_EQ(blob(made), pkiFile("bob-sign.key"));

    ASSERT_EQ(open(pkiFile("alice-km.key")), kOk);
    EXPECT_EQ(blob(handler.getPrivateKeyInfo()), pkiFile("alice-km.p8"));
}

TEST_F(EncryptedKey, OpensThePbes2KeysOfOpenSsl) {
    for (const char* file : {"pbes2-seed.key", "pbes2-des3.key"}) {
        ASSERT_EQ(open(keysFile(file)), kOk) << file;
        EXPECT_EQ(contentAt(handler.getPrivateKeyInfo(), {2}), pkiFile("bob-sign.rsa"));
    }
}

TEST_F(EncryptedKey, CutsAKeyOfTheSeedCbcSchemeToItsOwnLength) {
    if (settings::kBuiltinIv != "7395184620739518") GTEST_SKIP() << "made with the default IV";
    ASSERT_EQ(open(keysFile("seed-cbc.key")), kOk);
    EXPECT_EQ(handler.getPrivateKeyInfo(), keyInfo);
}

TEST_F(EncryptedKey, RefusesAPlaintextThatIsNoKey) {
    ASSERT_EQ(open(blob(npkiKeyAround(keyInfo))), kOk);
    for (const char* plaintext : {"0403 010203", "3003 020100", "a006 050005000500"}) {
        EXPECT_EQ(open(blob(npkiKeyAround(octets(plaintext)))), kNoPrivateKeyInfo) << plaintext;
        EXPECT_EQ(handler.makeEncryptedPrivateKeyInfo(octets(plaintext), made), kNoPrivateKeyInfo);
        EXPECT_EQ(Handler::protect(KeyScheme::kPbes2, kKeyPassword, octets(plaintext), made),
                  kNoPrivateKeyInfo);
        EXPECT_TRUE(made.empty());
    }

    const CbcCipher cipher{CryptoAlgorithmId::kSeed,
                           Pbkdf1Sha1(blob(kKeyPassword), blob("saltsalt"), 2048),
                           OctetArray(settings::kBuiltinIv)};
    const std::pair<const char*, int> seedCbcCases[] = {{"30", kBadPlaintextLength},
                                                        {"308102 0500", kBadPlaintextLength},
                                                        {"3082", kNoPrivateKeyInfo},
                                                        {"30820003 0500", kNoPrivateKeyInfo},
                                                        {"31820002 0500", kNoPrivateKeyInfo}};
    for (const auto& [plaintext, result] : seedCbcCases) {
        const Blob data = tlv(0x04, {blob(*cipher.encrypt(octets(plaintext)))});
        EXPECT_EQ(open(replaced(keysFile("seed-cbc.key"), {1}, {data})), result) << plaintext;
    }
}

TEST_F(EncryptedKey, NamesWhatIsWrongWithAKeyAndKeepsNothing) {
    const Blob npki = pkiFile("bob-sign.key");
    const Blob pbes2 = keysFile("pbes2-des3.key");
    const Path count = kPbkdf2 / 1 / 1;
    const Blob null = unhex("0500");
    const std::pair<Blob, int> cases[] = {
        {{}, kBadEncoding},
        {Blob(npki.begin(), npki.end() - 1), kBadEncoding},
        {replaced(npki, {0}, {null}), kBadEncoding},
        {replaced(npki, kSchemeParameters, {null}), kBadEncoding},
        {replaced(npki, kScheme, {unhex("0609 2a864886f70d010503")}), kUnknownScheme},
        {replaced(npki, {1}, {}), kCryptoFailed},
        {replaced(npki, kPbeCount, {kTenMillionAndOne}), kCryptoFailed},
        {replaced(npki, kPbeCount, {unhex("0205 00ffffffff")}), kCryptoFailed},
        {replaced(pbes2, kPbes2Cipher, {}), kBadPbes2Parameters},
        {replaced(pbes2, kPbkdf2 / 0, {kForeignOid}), kUnknownDerivation},
        {replaced(pbes2, count, {}), kBadPbkdf2Parameters},
        {replaced(pbes2, count, {elementAt(pbes2, count), unhex("020118")}), kBadKeyLength},
        {replaced(pbes2, kPbes2Cipher / 0, {kForeignOid}), kUnknownCipher},
        {replaced(pbes2, kPbes2Cipher / 1, {null}), kCryptoFailed},
        {replaced(pbes2, count, {kTenMillionAndOne}), kPbkdf2Failed},
    };
    for (const auto& [key, result] : cases) {
        ASSERT_EQ(open(npki), kOk);
        EXPECT_EQ(open(key), result) << hex(key).substr(0, 160);
        EXPECT_TRUE(handler.getPrivateKeyInfo().empty());
    }
    EXPECT_EQ(open(replaced(pbes2, count, {elementAt(pbes2, count), unhex("020110")})), kOk);

    handler.setPassword("wrong");
    EXPECT_THAT(open(npki), testing::AnyOf(kCryptoFailed, kNoPrivateKeyInfo));
}

TEST_F(EncryptedKey, MakesNoKeyThatWouldNeverOpen) {
    for (const char* scheme : {"", "1.2.840.113549.1.5.13", "1.2.840.113549.1.5.3",
                               "1.2.410.200004.1.15.1000000.1000000"}) {
        Handler maker = handler;
        maker.setPbeAlgorithmOid(scheme);
        EXPECT_EQ(maker.makeEncryptedPrivateKeyInfo(keyInfo, made), kCannotMakeScheme) << scheme;
    }
    EXPECT_EQ(Handler::makeEncryptedPrivateKeyInfoPbes2("1.2.410.200004.1.41", "p", keyInfo, made),
              kCryptoFailed);
    ASSERT_EQ(handler.setParameter("saltsalt", 10'000'001), kOk);
    EXPECT_EQ(handler.makeEncryptedPrivateKeyInfo(keyInfo, made), kCryptoFailed);
    EXPECT_TRUE(made.empty());
}

TEST_F(EncryptedKey, TakesPasswordsOfOneToAHundredBytes) {
    for (const KeyScheme scheme : {KeyScheme::kNpkiSeed, KeyScheme::kPbes2}) {
        for (const size_t size : {1, 100}) {
            const std::string password(size, '\xb0');
            ASSERT_EQ(Handler::protect(scheme, password, keyInfo, made), kOk);
            EXPECT_EQ(openPrivateKey(password, made), keyInfo);
        }
        for (const size_t size : {0, 101}) {
            OctetArray none;
            EXPECT_EQ(Handler::protect(scheme, std::string(size, 'p'), keyInfo, none),
                      kBadPassword);
            EXPECT_TRUE(none.empty());
            handler.setPassword(std::string(size, 'p'));
            EXPECT_EQ(open(blob(made)), kBadPassword);
        }
    }
}

TEST_F(EncryptedKey, GivesEachPbes2KeyItsOwnSaltAndIv) {
    for (const auto& [cipher, ivSize] : {std::pair(oid::kSeedCbc, 16u), {oid::kDesEde3Cbc, 8u}}) {
        OctetArray again;
        ASSERT_EQ(Handler::makeEncryptedPrivateKeyInfoPbes2(cipher, "p", keyInfo, made), kOk);
        ASSERT_EQ(Handler::makeEncryptedPrivateKeyInfoPbes2(cipher, "p", keyInfo, again), kOk);
        EXPECT_EQ(openPrivateKey("p", made), keyInfo);

        const Blob salt = contentAt(made, kPbkdf2 / 1 / 0);
        const Blob iv = contentAt(made, kPbes2Cipher / 1);
        EXPECT_EQ(elementAt(made, kPbkdf2 / 1), tlv(0x30, {tlv(0x04, {salt}), kStandardCount}));
        EXPECT_EQ(salt.size(), 8u);
        EXPECT_EQ(iv.size(), ivSize);
        EXPECT_NE(salt, contentAt(again, kPbkdf2 / 1 / 0));
        EXPECT_NE(iv, contentAt(again, kPbes2Cipher / 1));
    }
}

}  // namespace
}  // namespace vrpki::test
