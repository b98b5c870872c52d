#include "pki/CtPFX.h"

#include <gmock/gmock.h>

#include "pki/oidTexts.h"
#include "pki/pkcs12Schemes.h"
#include "support/keyFiles.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

using enum CtPFX::Result;

// Paths lead through the OCTET STRINGs that hold further DER.
const Path kContents = {1, 1, 0, 0};
const Path kKeyList = kContents / 0 / 1 / 0 / 0;
const Path kShroudedKey = kKeyList / 0 / 1 / 0;
const Path kEncryptedData = kContents / 1 / 1 / 0;
const Path kCertAlgorithm = kEncryptedData / 1 / 1;
const Path kCertCiphertext = kEncryptedData / 1 / 2;
const Path kMacData = {2};

const Blob kNull = unhex("0500");

OctetArray item(const std::string& file) {
    return OctetArray(pkiFile(file));
}

Blob keyInfoOf(const OctetArray& key) {
    return blob(openPrivateKey(kKeyPassword, key).value_or(OctetArray()));
}

Blob make(const PfxItems& items) {
    OctetArray pfx;
    EXPECT_EQ(CtPFX::makePfx(kKeyPassword, items, pfx), kOk);
    return blob(pfx);
}

// A PFX with all five items, without its MAC so that a test can change it.
class Pfx : public testing::Test {
protected:
    int parse(const Blob& der, const char* password = kKeyPassword) {
        found = {};
        return CtPFX::parsePfx(password, OctetArray(der), found, KeyScheme::kNpkiSeed);
    }

    Blob with(const Path& path, const std::vector<Blob>& elements) const {
        return replaced(bare, path, elements);
    }

    Blob keyBag(int position) const { return elementAt(bare, kKeyList / position); }
    Blob certBag(int position) const { return elementAt(certList, {position}); }

    // A bag that holds the PrivateKeyInfo in the clear.
    static Blob plainKeyBag(const Blob& keyInfo) {
        return tlv(0x30, {oidOf(oid::kKeyBag), tlv(0xa0, {keyInfo})});
    }

    Blob withKeys(const std::vector<Blob>& bags) const { return with(kKeyList, {tlv(0x30, bags)}); }

    Blob withCerts(const std::vector<Blob>& bags) const {
        const auto ciphertext = certCipher.encrypt(OctetArray(tlv(0x30, bags)));
        return with(kCertCiphertext, {tlv(0x80, {blob(*ciphertext)})});
    }

    Blob withPlainLists(const std::vector<Blob>& first, const std::vector<Blob>& second) const {
        return replaced(withKeys(first), kContents / 1,
                        {elementAt(withKeys(second), kContents / 0)});
    }

    // The PFX without its MAC, under another password.
    Blob underPassword(const std::string& password) const {
        Blob der = bare;
        for (const int position : {0, 1}) {
            const Path key = kKeyList / position / 1 / 0;
            const Blob salt = contentAt(der, key / 0 / 1 / 0);
            const auto plaintext = kPfxKeyScheme.cipher(kKeyPassword, salt, 2000)
                                       ->decrypt(OctetArray(contentAt(der, key / 1)));
            const auto ciphertext = kPfxKeyScheme.cipher(password, salt, 2000)->encrypt(*plaintext);
            der = replaced(der, key / 1, {tlv(0x04, {blob(*ciphertext)})});
        }
        const auto cipher =
            kPfxCertScheme.cipher(password, contentAt(pfx, kCertAlgorithm / 1 / 0), 2000);
        const auto ciphertext = cipher->encrypt(OctetArray(certList));
        return replaced(der, kCertCiphertext, {tlv(0x80, {blob(*ciphertext)})});
    }

    // How much of each of Bob's pairs came out. openssl was given his keys without R.
    enum Held { kNothing, kCertificate, kPair };

    void expectPairs(Held signing, Held keyManagement, bool withR = true) const {
        expectPair(found.signCert, found.signKey, signing, "bob-sign", withR);
        expectPair(found.kmCert, found.kmKey, keyManagement, "bob-km", withR);
    }

    static void expectPair(const OctetArray& cert, const OctetArray& key, Held held,
                           const std::string& pair, bool withR) {
        const Blob keyInfo = pkiFile(pair + ".p8");
        const Blob expected = withR ? keyInfo : replaced(keyInfo, {3}, {});
        EXPECT_EQ(blob(cert), held == kNothing ? Blob() : pkiFile(pair + ".der")) << pair;
        EXPECT_EQ(keyInfoOf(key), held == kPair ? expected : Blob()) << pair;
    }

    const PfxItems items{item("bob-sign.der"), item("bob-sign.key"), item("bob-km.der"),
                         item("bob-km.key"),
                         OctetArray(tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")}))};
    const Blob pfx = make(items);
    const Blob bare = replaced(pfx, kMacData, {});
    const CbcCipher certCipher =
        kPfxCertScheme.cipher(kKeyPassword, contentAt(pfx, kCertAlgorithm / 1 / 0), 2000).value();
    const Blob certList =
        blob(certCipher.decrypt(OctetArray(contentAt(pfx, kCertCiphertext))).value());
    PfxItems found;
};

TEST_F(Pfx, HoldsNumberedPairsAndThenTheRootAndTheCa) {
    const std::string localKeyId = "3115 3013 06092a864886f70d010915 3106 0404";
    const char* const files[] = {"bob-sign.der", "bob-km.der", "root.der", "ca.der"};
    for (const int place : {0, 1, 2, 3}) {
        EXPECT_EQ(contentAt(certBag(place), {1, 0, 1, 0}), pkiFile(files[place]));
    }
    for (const int place : {0, 1}) {
        const Blob attributes = unhex(localKeyId + (place == 0 ? "01000000" : "02000000"));
        EXPECT_EQ(elementAt(keyBag(place), {2}), attributes);
        EXPECT_EQ(elementAt(certBag(place), {2}), attributes);
    }
    EXPECT_EQ(elementAt(pfx, kShroudedKey / 0 / 1 / 1), unhex("020207d0"));
    EXPECT_EQ(elementAt(pfx, kMacData / 2), kStandardCount);
}

TEST_F(Pfx, NeverUsesASaltTwice) {
    const Blob again = make(items);
    const Path keySalt = kShroudedKey / 0 / 1 / 0;
    for (const auto& [salt, size] :
         {std::pair(keySalt, 8u), {kCertAlgorithm / 1 / 0, 8u}, {kMacData / 1, 20u}}) {
        EXPECT_EQ(contentAt(pfx, salt).size(), size);
        EXPECT_NE(contentAt(pfx, salt), contentAt(again, salt));
    }
    EXPECT_NE(contentAt(pfx, keySalt), contentAt(keyBag(1), {1, 0, 0, 1, 0}));
}

TEST_F(Pfx, GivesBackEveryItemUnderTheChosenScheme) {
    for (const auto& [scheme, oid] :
         {std::pair(KeyScheme::kNpkiSeed, kNpkiSeedOid), {KeyScheme::kPbes2, kPbes2Oid}}) {
        ASSERT_EQ(CtPFX::parsePfx(kKeyPassword, OctetArray(pfx), found, scheme), kOk);
        expectPairs(kPair, kPair);
        EXPECT_EQ(blob(found.caCerts), rootAndCa());
        EXPECT_EQ(elementAt(found.signKey, kScheme), oid);
        EXPECT_EQ(elementAt(found.kmKey, kScheme), oid);
    }
}

TEST_F(Pfx, StoresTheKeysUnderItsOwnPassword) {
    ASSERT_EQ(parse(underPassword("other"), "other"), kOk);
    EXPECT_EQ(openPrivateKey("other", found.signKey), item("bob-sign.p8"));
    EXPECT_EQ(openPrivateKey("other", found.kmKey), item("bob-km.p8"));

    EXPECT_EQ(parse(underPassword(""), ""), kReencryptionFailed);
    EXPECT_TRUE(found.signKey.empty() && found.signCert.empty() && found.kmKey.empty());
}

TEST_F(Pfx, ReadsBothFormsOfOpenSsl) {
    const Blob root = tlv(0x30, {pkiFile("root.der")});
    const std::tuple<const char*, Held, Held, Blob> cases[] = {
        {"chain.pfx", kPair, kNothing, rootAndCa()},
        {"plain-lists.pfx", kPair, kNothing, root},
        {"plain-key.pfx", kPair, kNothing, Blob()},

        // One key, first or second in its list, beside its own certificate or both.
        {"km-and-sign.pfx", kCertificate, kPair, rootAndCa()},
        {"km-pair.pfx", kNothing, kPair, Blob()},
        {"key-second.pfx", kPair, kNothing, root},
    };
    for (const auto& [file, signing, keyManagement, caCerts] : cases) {
        SCOPED_TRACE(file);
        ASSERT_EQ(parse(keysFile(file)), kOk);
        expectPairs(signing, keyManagement, false);
        EXPECT_EQ(blob(found.caCerts), caCerts);
    }
}

TEST_F(Pfx, PutsEachKeyWithItsCertificateWhateverTheOrder) {
    const Blob otherBag = replaced(certBag(0), {0}, {kForeignOid});
    const Blob sign = certBag(0), km = certBag(1), signKey = keyBag(0), kmKey = keyBag(1);
    const std::tuple<Blob, Held, Held> cases[] = {
        {withKeys({kmKey, signKey}), kPair, kPair},
        {withCerts({km, sign}), kPair, kPair},
        {withPlainLists({kmKey, km}, {signKey, sign}), kPair, kPair},
        {withPlainLists({sign, signKey}, {km, kmKey}), kPair, kPair},
        {withPlainLists({}, {otherBag, kmKey, sign, signKey, km}), kPair, kPair},
        {withPlainLists({plainKeyBag(pkiFile("bob-km.p8")), km},
                        {plainKeyBag(pkiFile("bob-sign.p8")), sign}),
         kPair, kPair},

        // One key, first or second in its list, beside its own certificate or both.
        {withKeys({signKey}), kPair, kCertificate},
        {withKeys({kmKey}), kCertificate, kPair},
        {withPlainLists({signKey, km}, {sign}), kPair, kCertificate},
        {withPlainLists({sign, signKey}, {}), kPair, kNothing},
        {withPlainLists({kmKey, sign}, {km}), kCertificate, kPair},
        {withPlainLists({km, kmKey}, {}), kNothing, kPair},
    };
    for (int row = 0; const auto& [der, signing, keyManagement] : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        ASSERT_EQ(parse(der), kOk);
        expectPairs(signing, keyManagement);
    }
}

TEST_F(Pfx, NamesWhatIsWrongAndHandsOutNothing) {
    const Blob empty = unhex("3000");
    const Blob noise = tlv(0x04, {Blob(7)});
    const Path keyAttributes = kKeyList / 0 / 2;
    const std::pair<Blob, int> cases[] = {
        {Blob(pfx.begin(), pfx.end() - 1), kBadPfx},
        {with({0}, {unhex("020102")}), kBadVersion},
        {with({1, 0}, {kForeignOid}), kAuthSafeNotData},
        {repeated(bare, kContents / 0, 2), kBadContentCount},
        {with(kContents / 0, {}), kSingleContent},
        {with(kContents / 1 / 0, {kForeignOid}), kUnknownContentType},
        {with(kKeyList, {kNull}), kBadKeyList},
        {with(kContents / 0, {elementAt(bare, kContents / 1)}), kBadKeyList},
        {withKeys({certBag(0)}), kBadKeyList},
        {withKeys({plainKeyBag(pkiFile("bob-sign.p8"))}), kBadKeyList},
        {withPlainLists({plainKeyBag(kNull)}, {certBag(0)}), kBadKeyList},
        {withPlainLists({keyBag(0)}, std::vector(11, certBag(0))), kBadKeyList},
        {withKeys({keyBag(0), keyBag(1), keyBag(0)}), kKeyWithoutCertificate},
        {withPlainLists({keyBag(0), keyBag(1)}, {keyBag(0)}), kKeyWithoutCertificate},
        {withKeys({keyBag(1), keyBag(1)}), kKeyWithoutCertificate},
        {withCerts({certBag(1), certBag(2), certBag(3)}), kKeyWithoutCertificate},
        {withPlainLists({keyBag(0)}, {certBag(1)}), kKeyWithoutCertificate},
        {withPlainLists({keyBag(1), certBag(2)}, {}), kKeyWithoutCertificate},
        {withPlainLists({certBag(0), keyBag(0)}, {keyBag(0)}), kKeyWithoutCertificate},
        {withPlainLists({}, {keyBag(0)}), kKeyWithoutCertificate},
        {with(kShroudedKey, {empty}), kBadShroudedKey},
        {with(kShroudedKey / 0 / 0, {kPbes2Oid}), kUnknownEncryption},
        {with(kShroudedKey / 0 / 1 / 1, {kTenMillionAndOne}), kDerivationFailed},
        {with(kShroudedKey / 1, {noise}), kKeyDoesNotDecrypt},
        {with(keyAttributes, {kNull}), kBadBagAttributes},
        {with(keyAttributes / 0 / 0, {kForeignOid}), kNoLocalKeyId},
        {with(kEncryptedData / 0, {}), kBadEncryptedData},
        {with(kCertAlgorithm / 0, {kPbes2Oid}), kUnknownEncryption},
        {with(kCertAlgorithm / 1 / 1, {kTenMillionAndOne}), kDerivationFailed},
        {with(kCertCiphertext, {noise}), kCertsDoNotDecrypt},
        {withCerts({}), kBadCertCount},
        {withCerts(std::vector(5, certBag(0))), kBadCertCount},
        {withCerts({keyBag(0)}), kNoCertBag},
        {withCerts({replaced(certBag(0), {1, 0, 1}, {})}), kBadCertBag},
        {withCerts({replaced(certBag(0), {1, 0, 0}, {kForeignOid})}), kUnknownCertType},
        {withPlainLists({keyBag(0)}, {certBag(3)}), kUnknownCertRole},
        {replaced(pfx, kMacData, {kNull}), kBadMacData},
        {replaced(pfx, kMacData / 2, {kTenMillionAndOne}), kDerivationFailed},
        {replaced(pfx, kMacData / 0, {kNull}), kBadMacDigestInfo},
        {replaced(pfx, kMacData / 0 / 0 / 0, {kForeignOid}), kUnknownMacHash},
        {replaced(pfx, kMacData / 0 / 1, {unhex("0400")}), kMacMismatch},
        {replaced(pfx, kKeyList / 1, {}), kMacMismatch},
    };
    for (int row = 0; const auto& [der, result] : cases) {
        EXPECT_EQ(parse(der), result) << "row " << row;
        ++row;
        EXPECT_TRUE(found.signKey.empty() && found.signCert.empty() && found.caCerts.empty());
    }
    EXPECT_EQ(parse(keysFile("plain-lists.pfx"), "wrong"), kKeyDoesNotDecrypt);
}

TEST_F(Pfx, IsNotMadeOfUnusableItems) {
    OctetArray made;
    EXPECT_EQ(CtPFX::makePfx("wrong", items, made), kKeyDoesNotOpen);

    PfxItems changed = items;
    changed.kmKey = item("bob-km.p8");
    EXPECT_EQ(CtPFX::makePfx(kKeyPassword, changed, made), kKeyDoesNotOpen);

    changed = items;
    std::swap(changed.signKey, changed.kmKey);
    EXPECT_EQ(CtPFX::makePfx(kKeyPassword, changed, made), kKeyNotOfCertificate);

    changed = items;
    changed.kmCert = items.signCert;
    changed.kmKey = items.signKey;
    EXPECT_EQ(CtPFX::makePfx(kKeyPassword, changed, made), kOutOfPlace);

    changed = items;
    changed.caCerts = OctetArray(tlv(0x30, {pkiFile("root.der")}));
    EXPECT_EQ(CtPFX::makePfx(kKeyPassword, changed, made), kBadCaCerts);

    const std::string tooLong(64, 'p');
    ASSERT_EQ(CtEncryptedPrivateKeyInfo::protect(KeyScheme::kNpkiSeed, tooLong, item("bob-sign.p8"),
                                                 changed.signKey),
              CtEncryptedPrivateKeyInfo::kOk);
    EXPECT_EQ(CtPFX::makePfx(tooLong, changed, made), kDerivationFailed);
    EXPECT_TRUE(made.empty());
}

}  // namespace
}  // namespace vrpki::test
