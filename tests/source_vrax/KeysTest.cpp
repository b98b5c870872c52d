#include "support/UserFolder.h"
#include "support/keyCalls.h"

namespace vrpki::test {
namespace {

using testing::EndsWith;

class KeysInOneCall : public testing::Test {
protected:
    int32_t decrypt(const char* password) {
        return VRDecPriKey(password, key.data(), lengthOf(key), &output.data, &output.length);
    }

    int32_t readRandom(const char* password) {
        return VRGetRandomFromPriKeyWithData(key.data(), lengthOf(key), password, &output.data,
                                             &output.length);
    }

    // The key without R under the scheme, and R.
    int32_t takeRandomOut(int32_t scheme, BytesOutput& bare, BytesOutput& taken) const {
        return VRGetPrivateKeyAndRandom(key.data(), lengthOf(key), kKeyPassword,
                                        lengthOf(std::string(kKeyPassword)), scheme, &bare.data,
                                        &bare.length, &taken.data, &taken.length);
    }

    int32_t verify(const char* number, const std::string& file = "alice-sign.der") const {
        const Blob cert = pkiFile(file);
        return VRVerifyVID(cert.data(), lengthOf(cert), random.data(), lengthOf(random), number);
    }

    const Blob key = pkiFile("alice-sign.key");
    const Blob keyInfo = pkiFile("alice-sign.p8");
    const Blob random = kAlice.random();
    BytesOutput output;
};

TEST_F(KeysInOneCall, DecryptAndReleaseTheOutputOnFailure) {
    ASSERT_EQ(decrypt(kKeyPassword), 0);
    EXPECT_EQ(decrypt(nullptr), VR_E_INPUT);
    EXPECT_EQ(output.bytes(), keyInfo);

    EXPECT_EQ(decrypt("wrong"), VRPK_E_WRONG_PASSWORD);
    EXPECT_EQ(output.data, nullptr);
    const LastError error;
    EXPECT_EQ(error.message, "개인키 비밀번호가 올바르지 않습니다."_cp949);
    EXPECT_EQ(withoutLines(error.detail), error.message + "([VRPirKey])([VRAX_Prikey])");
}

TEST_F(KeysInOneCall, EncryptAndReleaseTheOutputOnFailure) {
    const auto encrypt = [&](const char* password) {
        return VREncPriKey(password, keyInfo.data(), lengthOf(keyInfo), &output.data,
                           &output.length);
    };
    ASSERT_EQ(encrypt("new"), 0);
    EXPECT_EQ(opened(output.bytes(), "new"), keyInfo);
    EXPECT_EQ(encrypt(""), VRPK_E_KEY_ENCRYPTION);
    EXPECT_EQ(output.data, nullptr);
}

TEST_F(KeysInOneCall, EncryptNothingButAKeyInfo) {
    for (const auto& [what, bytes] : notKeyInfos()) {
        SCOPED_TRACE(what);
        ASSERT_EQ(
            VREncPriKey("new", keyInfo.data(), lengthOf(keyInfo), &output.data, &output.length), 0);
        EXPECT_EQ(VREncPriKey("new", bytes.data(), lengthOf(bytes), &output.data, &output.length),
                  VRPK_E_NO_PRIVATE_KEY);
        EXPECT_EQ(output.data, nullptr);
        const LastError error;
        EXPECT_EQ(error.message, "Privatekeyinfo type is not correct.");
        EXPECT_EQ(withoutLines(error.detail), error.message + "([VRPirKey])([VRAX_Prikey])");
    }
}

TEST_F(KeysInOneCall, ChangeThePasswordWithoutTouchingTheLastError) {
    const auto change = [&](const char* from) {
        return VRPrivateKeyPwdChagne(key.data(), lengthOf(key), from, "new", &output.data,
                                     &output.length);
    };
    EXPECT_EQ(decrypt(nullptr), VR_E_INPUT);
    ASSERT_EQ(change(kKeyPassword), 0);
    EXPECT_EQ(change("wrong"), VRPK_E_WRONG_PASSWORD);
    EXPECT_EQ(change(nullptr), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(LastError().code, VR_E_INPUT);
    EXPECT_EQ(opened(output.bytes(), "new"), keyInfo);
}

TEST_F(KeysInOneCall, TakeTheRandomValueOutAndPutItBack) {
    BytesOutput bare;
    BytesOutput taken;
    ASSERT_EQ(takeRandomOut(VRPK_SCHEME_PBES2, bare, taken), 0);
    EXPECT_EQ(opened(bare.bytes()), replaced(keyInfo, {3}, {}));
    ASSERT_EQ(VRAddRandomValueToKey(bare.data, bare.length, kKeyPassword, taken.data, taken.length,
                                    -1, &output.data, &output.length),
              0);
    EXPECT_EQ(elementAt(output.bytes(), kScheme), kPbes2Oid);
    EXPECT_EQ(opened(output.bytes()), keyInfo);
}

// Outside 0 to 2 the scheme is that of the key given, here the one of NPKI.
TEST_F(KeysInOneCall, PutTheRandomValueBackUnderTheSchemeOfTheKey) {
    BytesOutput bare;
    BytesOutput taken;
    ASSERT_EQ(takeRandomOut(VRPK_SCHEME_SEED_SHA1, bare, taken), 0);
    ASSERT_EQ(elementAt(bare.bytes(), kScheme), kNpkiSeedOid);
    for (const int32_t scheme : {-1, 7}) {
        BytesOutput whole;
        ASSERT_EQ(VRAddRandomValueToKey(bare.data, bare.length, kKeyPassword, taken.data,
                                        taken.length, scheme, &whole.data, &whole.length),
                  0)
            << scheme;
        EXPECT_EQ(elementAt(whole.bytes(), kScheme), kNpkiSeedOid) << scheme;
        EXPECT_EQ(opened(whole.bytes()), keyInfo) << scheme;
    }
}

TEST_F(KeysInOneCall, ReadTheRandomValueFromAKey) {
    ASSERT_EQ(readRandom(kKeyPassword), 0);
    EXPECT_EQ(output.bytes(), random);
    EXPECT_EQ(readRandom(""), VRPK_E_WRONG_PASSWORD);
    EXPECT_EQ(output.data, nullptr);

    TextOutput digits;
    const auto readHex = [&](const char* password) {
        return VRGetASCiiRandomFromPriKey(key.data(), lengthOf(key), password, &digits.data,
                                          &digits.length);
    };
    ASSERT_EQ(readHex(kKeyPassword), 0);
    EXPECT_EQ(readHex("wrong"), VRPK_E_WRONG_PASSWORD);
    EXPECT_THAT(withoutLines(LastError().detail), EndsWith("([VRPirKey])([VRAX_Vid])"));
    EXPECT_EQ(digits.text(), "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3");
    EXPECT_EQ(digits.length, 40u);
}

TEST_F(KeysInOneCall, ReadTheRandomValueFromTheUsersFolder) {
    UserFolder folder;
    const auto read = [&] {
        return VRGetRandomFromPriKey(&folder.info, &output.data, &output.length);
    };
    ASSERT_EQ(read(), 0);
    folder.info.szPassword[0] ^= 1;
    EXPECT_EQ(read(), VRPK_E_WRONG_PASSWORD);
    folder.info.szUserDir[0] = 'x';
    EXPECT_EQ(read(), VRPK_E_FILE_ACCESS);
    folder.info.szUserDir[0] = '\0';
    EXPECT_EQ(read(), VR_E_INPUT);
    EXPECT_EQ(output.bytes(), random);
}

TEST_F(KeysInOneCall, VerifyAnIdentityNumber) {
    EXPECT_EQ(verify(kAlice.identityNumber), 0);
    EXPECT_EQ(verify(kBob.identityNumber), VRPK_E_IDENTITY_MISMATCH);
    EXPECT_EQ(withoutLines(LastError().detail),
              "본인확인에 실패했습니다.[0]([VRCertificate])([VRAX_Vid])"_cp949);
    EXPECT_EQ(verify(nullptr), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(verify(kAlice.identityNumber, "root.der"), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(verify(kAlice.identityNumber, "alice-sign.key"), VRPK_E_DECODING);
}

TEST_F(KeysInOneCall, VerifyWithTheRandomValueInHex) {
    const Blob cert = pkiFile("alice-sign.der");
    const std::pair<std::string, int32_t> cases[] = {
        {kAlice.randomHex, 0},
        {std::string(300, ' ') + kAlice.randomHex, 0},
        {kAlice.randomHex + std::string(300, '0'), VRPK_E_IDENTITY_MISMATCH},
        {"", VRPK_E_IDENTITY_MISMATCH}};
    for (const auto& [digits, result] : cases) {
        EXPECT_EQ(VRVerifyVIDWithASCiiRandom(cert.data(), lengthOf(cert), digits.c_str(),
                                             lengthOf(digits), kAlice.identityNumber),
                  result);
    }
    EXPECT_EQ(VRVerifyVIDWithASCiiRandom(cert.data(), lengthOf(cert), nullptr, 0, "1"), VR_E_INPUT);
}

TEST(ReservedNames, AreExportedAndReturnZero) {
    for (const auto function : {VRGetCertRamainDateInfo, VRGetPriKeyFromPriKeyRandom,
                                VRGetPriKeyRandomFromPriKey, VRGetVIDFromCert, VRPK_Sock_Bind}) {
        EXPECT_EQ(function(), 0);
    }
}

}  // namespace
}  // namespace vrpki::test
