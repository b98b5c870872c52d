/*
 * Takes one private key of Bob's through opening, encrypting, changing its password, and reading,
 * adding or removing its random value. The fixture holds the encrypted key, its plain form and a
 * copy without attributes, and its helpers send their main result to one shared output that is
 * emptied before each call. Much of what is checked is state in the context: the salt, count and
 * scheme set by one call, or the scheme picked up from a key that another call read, decide how a
 * later call encrypts. The order of the calls within a test therefore matters.
 */
#include <set>

#include "support/keyCalls.h"

namespace vrpki::test {
namespace {

const std::string kWrongPassword("개인키 비밀번호가 올바르지 않습니다."_cp949);
// In a PrivateKeyInfo the version, the algorithm and the key stand at 0 to 2, and the optional
// attributes follow at 3.
const Path kAttributes = {3};

// An attribute is a SEQUENCE of its type and a SET of values, here with a single value.
Blob attribute(const Blob& type, const Blob& value) {
    return tlv(0x30, {type, tlv(0x31, {value})});
}

// The leading 0 is the count of unused bits, so bits({1}) gives 03 02 00 01.
Blob bits(const Blob& bytes) {
    return tlv(0x03, {{0}, bytes});
}

class Keys : public testing::Test {
protected:
    // For the functions of a password, one input and one output.
    uint32_t run(decltype(VRPK_DecryptPrivateKey)* function, const Blob& bytes,
                 const char* password = kKeyPassword) {
        return function(context, password, bytes.data(), lengthOf(bytes), fresh(), &output.length);
    }

    // Chosen by the type of the function passed: these functions read a plain key info and take no
    // password.
    uint32_t run(decltype(VRPK_GetRandomFromPrivateKeyInfo)* function, const Blob& bytes) {
        return function(context, bytes.data(), lengthOf(bytes), fresh(), &output.length);
    }

    uint32_t changePassword(const Blob& oldKey, const char* from, const char* to) {
        return VRPK_PrivateKeyPwdChagne(context, oldKey.data(), lengthOf(oldKey), from, to, fresh(),
                                        &output.length);
    }

    uint32_t addRandom(const Blob& oldKey, const Blob& random, int32_t scheme) {
        return VRPK_AddRandomValueToKey(context, oldKey.data(), lengthOf(oldKey), kKeyPassword,
                                        random.data(), lengthOf(random), scheme, fresh(),
                                        &output.length);
    }

    // Passes the password with its length, so the view need not end in a zero byte.
    uint32_t split(const Blob& oldKey, std::string_view password, int32_t scheme,
                   BytesOutput& random) {
        return VRPK_GetPrivateKeyAndRandom(context, oldKey.data(), lengthOf(oldKey),
                                           password.data(), lengthOf(password), scheme, fresh(),
                                           &output.length, &random.data, &random.length);
    }

    // Releases the previous result, so a null pointer after a failed call shows that this call
    // handed out nothing, and a repeated call does not leak.
    uint8_t** fresh() {
        VRPK_Free(&output.data);
        output.length = 0;
        return &output.data;
    }

    // Tag 0xA0 is the constructed context tag [0] under which a PrivateKeyInfo keeps its
    // attributes.
    Blob withAttributes(const std::vector<Blob>& attributes) const {
        return replaced(keyInfo, kAttributes, {tlv(0xA0, attributes)});
    }

    const Blob key = pkiFile("bob-sign.key");
    const Blob keyInfo = pkiFile("bob-sign.p8");
    // This and randomType are computed from keyInfo, which must stay declared before them, since
    // members are initialized in that order.
    const Blob bareKeyInfo = replaced(keyInfo, kAttributes, {});
    const Blob randomType = elementAt(keyInfo, kAttributes / 0 / 0);
    Context context;
    BytesOutput output;
};

TEST_F(Keys, OpenToTheKeyInfoAndTheRsaKey) {
    BytesOutput rsaKey;
    ASSERT_EQ(VRPK_DctPriKey(context, kKeyPassword, key.data(), lengthOf(key), &output.data,
                             &output.length, &rsaKey.data, &rsaKey.length),
              0u);
    EXPECT_EQ(output.bytes(), keyInfo);
    EXPECT_EQ(rsaKey.bytes(), pkiFile("bob-sign.rsa"));

    // The key decrypts, but a NULL stands where the RSA key belongs. The call must then hold back
    // the key info as well, although that part was readable.
    const Blob hollow = encrypted(replaced(keyInfo, {2}, {unhex("0500")}));
    EXPECT_EQ(VRPK_DctPriKey(context, kKeyPassword, hollow.data(), lengthOf(hollow), fresh(),
                             &output.length, &rsaKey.data, &rsaKey.length),
              VRPK_E_NO_PRIVATE_KEY);
    EXPECT_EQ(context.message(), "PrivateKey get process fail!!");
    EXPECT_EQ(output.data, nullptr);
}

TEST_F(Keys, ThatDoNotOpenAllReportAWrongPassword) {
    // A wrong password, an empty one, a key cut short by a byte and an unknown scheme are not told
    // apart.
    const std::pair<Blob, const char*> cases[] = {
        {key, "wrong"},
        {key, ""},
        {Blob(key.begin(), key.end() - 1), kKeyPassword},
        {replaced(key, kScheme, {kForeignOid}), kKeyPassword},
    };
    for (const auto& [bytes, password] : cases) {
        VRPK_PutDetailErrMsg(context, 0, "");
        EXPECT_EQ(run(VRPK_DecryptPrivateKey, bytes, password), VRPK_E_WRONG_PASSWORD);
        EXPECT_EQ(context.message(), kWrongPassword);
        EXPECT_EQ(withoutLines(context.detail()), kWrongPassword + "([VRPirKey])");
        EXPECT_EQ(output.data, nullptr);
    }
}

TEST_F(Keys, AreEncryptedWithAFreshSaltThatNeverFails) {
    std::set<Blob> salts;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(run(VRPK_EncryptPrivateKey, keyInfo), 0u);
        salts.insert(contentAt(output.bytes(), kPbeSalt));
    }
    // The set drops duplicates, so 200 entries mean that no two encryptions shared a salt.
    EXPECT_EQ(salts.size(), 200u);
    EXPECT_EQ(elementAt(output.bytes(), kScheme), kNpkiSeedOid);
    EXPECT_EQ(elementAt(output.bytes(), kPbeCount), kStandardCount);
    EXPECT_EQ(opened(output.bytes()), keyInfo);
}

// A key opens to a PrivateKeyInfo alone, so anything else would be lost once its plain copy is.
TEST_F(Keys, AreMadeOfNothingButAKeyInfo) {
    // VRPK_EncPriKey also fails without a salt or with an unsuitable OID. With both set, the
    // refusals below can only come from the bytes to encrypt.
    ASSERT_EQ(VRPK_SetSalt(context, "saltsalt"), 0u);
    ASSERT_EQ(VRPK_SetPrivateKeyEncryptionOID(context, VRPK_OID_SEED_SHA1), 0u);
    const std::pair<decltype(VRPK_EncryptPrivateKey)*, const char*> makers[] = {
        {VRPK_EncryptPrivateKey, ""},
        {VRPK_EncryptPrivateKey, VRPK_OID_PBES2},
        {VRPK_EncPriKey, ""},
    };
    for (const auto& [maker, scheme] : makers) {
        ASSERT_EQ(VRPK_SetPrivateKeyEncryptoinSchemes(context, scheme), 0u);
        for (const auto& [what, bytes] : notKeyInfos()) {
            SCOPED_TRACE(what + " under " + scheme);
            VRPK_PutDetailErrMsg(context, 0, "");
            EXPECT_EQ(run(maker, bytes), VRPK_E_NO_PRIVATE_KEY);
            EXPECT_EQ(context.message(), "Privatekeyinfo type is not correct.");
            EXPECT_EQ(withoutLines(context.detail()), context.message() + "([VRPirKey])");
            EXPECT_EQ(output.data, nullptr);
        }
        // The same maker under the same settings accepts a real key info, so it was not the
        // settings that it refused.
        ASSERT_EQ(run(maker, keyInfo), 0u);
        EXPECT_EQ(opened(output.bytes()), keyInfo);
    }
}

TEST_F(Keys, LendTheContextTheirScheme) {
    // Reads the scheme of the given bytes, then encrypts and returns the scheme that came out,
    // which shows what the context has taken over.
    const auto adopt = [&](const Blob& bytes, const std::string& expected) {
        TextOutput scheme;
        const uint32_t result = VRPK_GetPrivateKeyEncryptoinSchemes(context, bytes.data(),
                                                                    lengthOf(bytes), &scheme.data);
        EXPECT_EQ(scheme.text(), expected);
        EXPECT_EQ(run(VRPK_EncryptPrivateKey, keyInfo), 0u);
        return std::pair(result, elementAt(output.bytes(), kScheme));
    };
    EXPECT_EQ(adopt(keysFile("pbes2-des3.key"), VRPK_OID_PBES2), std::pair(0u, kPbes2Oid));
    // The order of these four calls matters: the two inputs that cannot be read must leave the
    // PBES2 of the call before them in place, and only then does the last key switch the context
    // to SEED.
    EXPECT_EQ(adopt(blob("no DER"), ""), std::pair(VRPK_E_NO_SEQUENCE, kPbes2Oid));
    // A SEQUENCE whose single content byte is no complete element, which gets a different code
    // from bytes that are no SEQUENCE at all.
    EXPECT_EQ(adopt(unhex("3001ff"), ""), std::pair(VRPK_E_EMPTY_SEQUENCE, kPbes2Oid));
    EXPECT_EQ(adopt(key, VRPK_OID_SEED_SHA1), std::pair(0u, kNpkiSeedOid));
    EXPECT_EQ(context.detail(), "");
}

TEST_F(Keys, AreEncryptedWithTheCallersSettings) {
    // The salt has no default here: until one is set, this function refuses to encrypt.
    EXPECT_EQ(run(VRPK_EncPriKey, keyInfo), VRPK_E_KEY_SALT);
    EXPECT_EQ(context.message(), "PrivateKey set parameter process fail!!");
    ASSERT_EQ(VRPK_SetSalt(context, "saltsalt"), 0u);
    ASSERT_EQ(VRPK_SetInternationCount(context, 1024), 0u);
    // The setter takes these texts, as it checks only their length. The refusal comes when the key
    // is encrypted.
    for (const char* refused : {"", VRPK_OID_PBES2, "1.2.840.113549.1.5.3"}) {
        ASSERT_EQ(VRPK_SetPrivateKeyEncryptionOID(context, refused), 0u);
        EXPECT_EQ(run(VRPK_EncPriKey, keyInfo), VRPK_E_KEY_ENCRYPTION);
        EXPECT_EQ(context.message(), "PrivateKey makeEncryptedPrivateKeyInfo process fail!!");
    }

    ASSERT_EQ(VRPK_SetPrivateKeyEncryptionOID(context, VRPK_OID_SEED_SHA1), 0u);
    // One character too long. The encryption below still succeeds, so the refused text has not
    // replaced the OID set before it.
    EXPECT_EQ(VRPK_SetPrivateKeyEncryptionOID(context, std::string(52, '1').c_str()),
              VRPK_E_INVALID_PARAMETER);
    ASSERT_EQ(run(VRPK_EncPriKey, keyInfo), 0u);
    // With the salt, count and scheme fixed, encryption is deterministic and yields the stored key
    // byte for byte.
    EXPECT_EQ(output.bytes(), key);

    ASSERT_EQ(VRPK_SetInternationCount(context, 65535), 0u);
    ASSERT_EQ(run(VRPK_EncPriKey, keyInfo), 0u);
    // 65535 is FF FF, but a DER INTEGER with its top bit set would be negative, so a zero byte
    // goes in front.
    EXPECT_EQ(contentAt(output.bytes(), kPbeCount), unhex("00ffff"));
    EXPECT_EQ(opened(output.bytes()), keyInfo);
}

TEST_F(Keys, SettingsTakeNoMoreThanTheirFieldsHold) {
    const std::pair<decltype(VRPK_SetSalt)*, size_t> setters[] = {
        {VRPK_SetPrivateKeyEncryptionOID, 51},
        {VRPK_SetPrivateKeyEncryptoinSchemes, 47},
    };
    // Each setter is tried at its limit and one past it: 51 and 52 characters for the OID, 47 and
    // 48 for the scheme.
    for (const auto& [setter, size] : setters) {
        EXPECT_EQ(setter(context, std::string(size, '1').c_str()), 0u);
        EXPECT_EQ(setter(context, std::string(size + 1, '1').c_str()), VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(context.message(), kInvalidParameterMessage);
    }

    // The scheme is told by its first 21 characters, and a refused text leaves it as it was.
    const std::string pbes2 = VRPK_OID_PBES2 + std::string(26, '1');
    // The 21 characters of the OID and 26 ones make 47, the longest text that is taken. The next
    // call adds one more.
    ASSERT_EQ(VRPK_SetPrivateKeyEncryptoinSchemes(context, pbes2.c_str()), 0u);
    EXPECT_EQ(VRPK_SetPrivateKeyEncryptoinSchemes(context, (pbes2 + '1').c_str()),
              VRPK_E_INVALID_PARAMETER);
    ASSERT_EQ(run(VRPK_EncryptPrivateKey, keyInfo), 0u);
    EXPECT_EQ(elementAt(output.bytes(), kScheme), kPbes2Oid);
}

TEST_F(Keys, KeepTheirSchemeUnderANewPassword) {
    ASSERT_EQ(changePassword(keysFile("pbes2-des3.key"), kKeyPassword, "new"), 0u);
    // Only the scheme is kept: a PBES2 key under Triple DES comes back as PBES2 under SEED.
    EXPECT_EQ(elementAt(output.bytes(), kPbes2Cipher / 0), kSeedCbcOid);
    EXPECT_EQ(opened(output.bytes(), "new"), opened(keysFile("pbes2-des3.key")));

    ASSERT_EQ(VRPK_SetSalt(context, "saltsalt"), 0u);
    ASSERT_EQ(VRPK_SetInternationCount(context, 2048), 0u);
    ASSERT_EQ(VRPK_SetPrivateKeyEncryptionOID(context, VRPK_OID_SEED_SHA1), 0u);
    ASSERT_EQ(run(VRPK_EncPriKey, keyInfo), 0u);
    // 2048 is 08 00. This makes an old key whose count is not the standard one, to show below that
    // a new password brings the standard count back, whatever the old key or the context says.
    ASSERT_EQ(contentAt(output.bytes(), kPbeCount), unhex("0800"));
    // The braces copy both keys before the loop starts, so the second one survives when
    // changePassword empties output.
    for (const Blob& oldKey : {key, output.bytes()}) {
        ASSERT_EQ(changePassword(oldKey, kKeyPassword, "new"), 0u);
        EXPECT_EQ(elementAt(output.bytes(), kScheme), kNpkiSeedOid);
        EXPECT_EQ(elementAt(output.bytes(), kPbeCount), kStandardCount);
        EXPECT_EQ(opened(output.bytes(), "new"), keyInfo);
    }

    // Even a key that does not open lends the context its scheme.
    EXPECT_EQ(changePassword(keysFile("pbes2-seed.key"), "wrong", "new"), VRPK_E_WRONG_PASSWORD);
    // Opening alone leaves the message and one tag, as in the test of wrong passwords above. The
    // change of password adds the second tag.
    EXPECT_EQ(withoutLines(context.detail()), kWrongPassword + "([VRPirKey])([VRPirKey])");
    ASSERT_EQ(run(VRPK_EncryptPrivateKey, keyInfo), 0u);
    EXPECT_EQ(elementAt(output.bytes(), kScheme), kPbes2Oid);
}

TEST_F(Keys, AreNotLostToAPasswordThatWouldNeverOpenThem) {
    // Too short and too long: an empty password and one of 101 characters are both refused when
    // encrypting, so no key comes out that could not be opened again.
    for (const std::string& password : {std::string(), std::string(101, 'p')}) {
        for (const Blob& oldKey : {key, keysFile("pbes2-seed.key")}) {
            EXPECT_EQ(changePassword(oldKey, kKeyPassword, password.c_str()),
                      VRPK_E_KEY_ENCRYPTION);
            EXPECT_EQ(output.data, nullptr);
            EXPECT_EQ(run(VRPK_EncryptPrivateKey, keyInfo, password.c_str()),
                      VRPK_E_KEY_ENCRYPTION);
        }
    }
}

TEST_F(Keys, GiveTheirRandomValue) {
    const Blob one = {1}, two = {2};
    const Blob foreign = attribute(kForeignOid, bits(one));
    // The lenient column is for the two VRPK_GetRandom functions, the strict one for
    // VRPK_DividePrivateKey. Given two random values, the first takes the earlier and the second
    // the later. Given only a foreign attribute, the first returns its value, while the second
    // succeeds with an empty one. Blob() is that empty success, and {} is a failure.
    const struct {
        Blob keyInfo;
        std::optional<Blob> lenient, strict;  // nothing stands for VRPK_E_DECODING
    } cases[] = {
        {keyInfo, kBob.random(), kBob.random()},
        {withAttributes({foreign, attribute(randomType, bits(two))}), two, two},
        {withAttributes({attribute(randomType, bits(one)), attribute(randomType, bits(two))}), one,
         two},
        {withAttributes({foreign}), one, Blob()},
        {withAttributes({attribute(randomType, bits(two)), unhex("0500")}), two, {}},
        {withAttributes({foreign, attribute(randomType, tlv(0x04, {two}))}), {}, {}},
        {bareKeyInfo, {}, {}},
    };
    // On failure the output must be empty too, since a missing value is compared as an empty Blob.
    const auto expect = [&](uint32_t result, const std::optional<Blob>& random) {
        EXPECT_EQ(result, random ? 0u : uint32_t{VRPK_E_DECODING});
        EXPECT_EQ(output.bytes(), random.value_or(Blob()));
    };
    for (const auto& [info, lenient, strict] : cases) {
        // The attributes stand at the end of a key info, so its last 48 bytes are what tells the
        // cases apart.
        SCOPED_TRACE(hex(Bytes(info).last(48)));
        expect(run(VRPK_GetRandomFromPrivateKeyInfo, info), lenient);
        expect(run(VRPK_GetRandomFromPrivateKey, encrypted(info)), lenient);
        expect(run(VRPK_DividePrivateKey, encrypted(info)), strict);
    }
    for (const auto reader : {VRPK_GetRandomFromPrivateKey, VRPK_DividePrivateKey}) {
        VRPK_PutDetailErrMsg(context, 0, "");
        EXPECT_EQ(run(reader, key, "wrong"), VRPK_E_WRONG_PASSWORD);
        EXPECT_EQ(withoutLines(context.detail()), kWrongPassword + "([VRPirKey])([VRPirKey])");
    }
}

TEST_F(Keys, LoseTheirAttributes) {
    // A key info that has no attributes comes back unchanged rather than being refused.
    for (const Blob& info : {keyInfo, bareKeyInfo}) {
        ASSERT_EQ(run(VRPK_GetPrivateKeyInfoDeleteRandom, info), 0u);
        EXPECT_EQ(output.bytes(), bareKeyInfo);
    }
    EXPECT_EQ(run(VRPK_GetPrivateKeyInfoDeleteRandom, key), VRPK_E_NO_PRIVATE_KEY);
    EXPECT_EQ(context.message(), "Privatekeyinfo type is not correct.");
}

TEST_F(Keys, SplitIntoABareKeyAndTheRandomValue) {
    const Blob pbes2 = encrypted(keyInfo, VRPK_OID_PBES2);
    const std::string longer = std::string(kKeyPassword) + "tail";
    // Leaves off the tail, but the memory behind the view still holds it. The key opens only if
    // the function goes by the length.
    const std::string_view password(longer.data(), longer.size() - 4);
    // The input is a PBES2 key each time, so the scheme of the result comes from the argument: 2
    // gives PBES2, while 1 and even 7 give SEED.
    for (const auto& [scheme, oid] :
         {std::pair(2, kPbes2Oid), {1, kNpkiSeedOid}, {7, kNpkiSeedOid}}) {
        BytesOutput random;
        ASSERT_EQ(split(pbes2, password, scheme, random), 0u);
        EXPECT_EQ(random.bytes(), kBob.random());
        EXPECT_EQ(elementAt(output.bytes(), kScheme), oid);
        EXPECT_EQ(opened(output.bytes()), bareKeyInfo);
    }

    BytesOutput random;
    EXPECT_EQ(split(encrypted(bareKeyInfo), password, 1, random), VRPK_E_DECODING);
    EXPECT_EQ(split(key, longer, 1, random), VRPK_E_WRONG_PASSWORD);
    EXPECT_EQ(random.data, nullptr);
    // A zero byte ends the password even when the given length reaches beyond it.
    EXPECT_EQ(split(key, std::string(password) + '\0' + "tail", 1, random), 0u);
}

TEST_F(Keys, TakeTwentyBytesAsTheirRandomValue) {
    const Blob npki = encrypted(withAttributes({attribute(kForeignOid, bits({1}))}));
    const Blob pbes2 = encrypted(bareKeyInfo, VRPK_OID_PBES2);
    // Scheme values 5 and 0 keep the scheme of the old key, unlike the 7 in the test above, which
    // turned a PBES2 key into a SEED one.
    const std::tuple<Blob, int32_t, Blob> cases[] = {{npki, VRPK_SCHEME_PBES2, kPbes2Oid},
                                                     {npki, 5, kNpkiSeedOid},
                                                     {pbes2, 0, kPbes2Oid},
                                                     {pbes2, VRPK_SCHEME_SEED_SHA1, kNpkiSeedOid}};
    Blob longer = kBob.random();
    // One byte more than is taken. The results equal keyInfo, so the extra byte was ignored, and
    // in the first two cases the foreign attribute was replaced, not kept alongside.
    longer.push_back(0xEE);
    for (const auto& [oldKey, scheme, oid] : cases) {
        ASSERT_EQ(addRandom(oldKey, longer, scheme), 0u);
        EXPECT_EQ(elementAt(output.bytes(), kScheme), oid);
        EXPECT_EQ(opened(output.bytes()), keyInfo);
    }
    EXPECT_EQ(addRandom(npki, Blob(19), 1), VRPK_E_INVALID_PARAMETER);
    // A plain key info in place of an encrypted key counts as one that does not open.
    EXPECT_EQ(addRandom(keyInfo, longer, 1), VRPK_E_WRONG_PASSWORD);
}

TEST_F(Keys, NeedTheirArgumentsAndForEncryptionAContext) {
    for (const auto function : {VRPK_DecryptPrivateKey, VRPK_EncryptPrivateKey, VRPK_EncPriKey,
                                VRPK_GetRandomFromPrivateKey, VRPK_DividePrivateKey}) {
        EXPECT_EQ(run(function, key, nullptr), VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(run(function, {}), VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(function(context, "p", key.data(), lengthOf(key), fresh(), nullptr),
                  VRPK_E_INVALID_PARAMETER);
    }
    EXPECT_EQ(changePassword(key, kKeyPassword, nullptr), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(VRPK_AddRandomValueToKey(context, key.data(), lengthOf(key), kKeyPassword, nullptr,
                                       VRPK_RANDOM_VALUE_SIZE, 1, fresh(), &output.length),
              VRPK_E_INVALID_PARAMETER);
    BytesOutput random;
    EXPECT_EQ(VRPK_GetPrivateKeyAndRandom(context, key.data(), lengthOf(key), nullptr, 8, 1,
                                          fresh(), &output.length, &random.data, &random.length),
              VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(VRPK_SetSalt(context, nullptr), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(VRPK_SetPrivateKeyEncryptoinSchemes(context, nullptr), VRPK_E_INVALID_PARAMETER);

    for (const auto encryptor : {VRPK_EncryptPrivateKey, VRPK_EncPriKey}) {
        // A finished context still opens keys but no longer encrypts. The second pass finishes the
        // same context again.
        VRPK_FinishAPI(context);
        EXPECT_EQ(run(VRPK_DividePrivateKey, key), 0u);
        EXPECT_EQ(run(encryptor, keyInfo), VRPK_E_NOT_INITIALIZED);
    }
}

}  // namespace
}  // namespace vrpki::test
