#include "support/ciphers.h"

namespace vrpki::test {
namespace {

constexpr const char* kKey = "twenty-four bytes of key";
constexpr const char* kKeyInBase64 = "dHdlbnR5LWZvdXIgYnl0ZXMgb2Yga2V5";

class ConvenientCrypto : public testing::Test {
protected:
    // Takes what a successful call has left in `out`.
    Blob result(int32_t code) {
        EXPECT_EQ(code, 0);
        const Blob bytes = out.data ? out.bytes() : Blob();
        VRFree(&out.data);
        return bytes;
    }

    void holdAnEarlierOutput() { ASSERT_EQ(VRHash(1, data.data(), 1, &out.data, &out.length), 0); }

    void expectReleased(int32_t result, int32_t code, const std::string& detail) {
        EXPECT_EQ(result, code);
        EXPECT_EQ(LastError().code, code);
        EXPECT_EQ(withoutLines(LastError().detail), detail);
        EXPECT_EQ(out.data, nullptr);
        holdAnEarlierOutput();
    }

    int32_t call2(decltype(VREncryptData2)* function, const Blob& input, int32_t algorithm,
                  const char* sessionKey = kKey) {
        return function(input.data(), lengthOf(input), sessionKey, &out.data, &out.length,
                        algorithm);
    }

    int32_t call3(decltype(VREncryptData3)* function, const Blob& input, int32_t algorithm,
                  int32_t mode) {
        return function(input.data(), lengthOf(input), key.data(), lengthOf(key), iv.data(),
                        lengthOf(iv), &out.data, &out.length, algorithm, mode);
    }

    int32_t callEx(std::string_view keyText, int32_t form, int32_t algorithm, int32_t mode) {
        return VREncryptDataEx(data.data(), lengthOf(data), asBytes(keyText).data(),
                               lengthOf(keyText), form, &out.data, &out.length, algorithm, mode);
    }

    const Blob data = ramp(40);
    const Blob key = blob(kKey);
    Blob iv = blob("sixteen IV bytes");
    BytesOutput out;
};

TEST_F(ConvenientCrypto, HashHasItsOwnNumbers) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 3}, {2, 1}, {3, 2}, {4, 4}, {5, 1}, {0, 1}};
    for (const auto& [own, core] : cases) {
        EXPECT_EQ(outputOf(VRHash, own, data.data(), lengthOf(data)), digestOf(core, data)) << own;
    }
}

TEST_F(ConvenientCrypto, SessionKeyTexts) {
    const Blob derived = withSessionKey(VRPK_Encryption, VRPK_CIPHER_SEED, key, data);
    EXPECT_EQ(outputOf(VREncryptData, data.data(), lengthOf(data), kKey), derived);
    EXPECT_EQ(outputOf(VRDecryptData, derived.data(), lengthOf(derived), kKey), data);

    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}, {22, 1}};
    for (const auto& [asked, used] : cases) {
        EXPECT_EQ(result(call2(VREncryptData2, data, asked)),
                  withSessionKey(VRPK_Encryption2, used, key, data));
        const Blob ciphertext = withSessionKey(VRPK_Encryption2, asked, key, data);
        EXPECT_EQ(result(call2(VRDecryptData2, ciphertext, asked)), data);
    }
}

TEST_F(ConvenientCrypto, KeyAsBytesOrBase64WithTheBuiltInIv) {
    EXPECT_EQ(result(callEx(kKey, 7, 1, 1)), (Cipher{1, VRPK_MODE_ECB, key}.encrypt(data)));
    EXPECT_EQ(result(callEx(kKeyInBase64, 0, 2, 2)), (Cipher{2, VRPK_MODE_CBC, key}.encrypt(data)));
    EXPECT_EQ(result(callEx(kKey, 1, 22, 3)), (Cipher{22, VRPK_MODE_CBC, key}.encrypt(data)));
    EXPECT_EQ(result(callEx(kKey, 1, 4, 0)), (Cipher{1, VRPK_MODE_CBC, key}.encrypt(data)));
}

TEST_F(ConvenientCrypto, KeyAndIvOfTheCaller) {
    const struct {
        int32_t algorithm, mode;
        Cipher used;
    } cases[] = {
        {1, 1, {VRPK_CIPHER_SEED, VRPK_MODE_ECB, key, iv}},
        {2, 2, {VRPK_CIPHER_TRIPLE_DES, VRPK_MODE_CBC, key, iv}},
        {4, 3, {VRPK_CIPHER_DES, VRPK_MODE_OFB, key, iv}},
        {9, 9, {VRPK_CIPHER_SEED, VRPK_MODE_CBC, key, iv}},
    };
    for (const auto& [algorithm, mode, used] : cases) {
        EXPECT_EQ(result(call3(VREncryptData3, data, algorithm, mode)), used.encrypt(data));
        EXPECT_EQ(result(call3(VRDecryptData3, used.encrypt(data), algorithm, mode)), data);
    }
}

TEST_F(ConvenientCrypto, FailuresReleaseTheOutputExceptInDecryptData3) {
    const auto located = [](std::string_view message) {
        return std::string(message) + "([VRCrpyto])([VRAX_Symmetric])";
    };
    holdAnEarlierOutput();
    expectReleased(VRHash(1, data.data(), 0, &out.data, &out.length), 0x1000101,
                   "Hash Process Failed.([VRCrpyto])([VRAX_Hash])");
    expectReleased(call2(VREncryptData2, data, 1, ""), 0x1400004,
                   located("세션키가 설정되어 있지 않습니다."_cp949));
    expectReleased(call3(VREncryptData3, data, 2, 1), 0x1400005,
                   located("대칭키 암호화에 실패했습니다."_cp949));
    expectReleased(callEx("no*Base64", 0, 1, 2), -1, "base64 decoding fail!!([VRAX_Base64])");

    EXPECT_EQ(call3(VRDecryptData3, data, 1, 2), 0x1400006);
    EXPECT_NE(out.data, nullptr);
}

TEST_F(ConvenientCrypto, NullInputsLeaveTheOutputAlone) {
    holdAnEarlierOutput();
    iv = Blob();
    EXPECT_EQ(VRHash(1, nullptr, 1, &out.data, &out.length), -1);
    EXPECT_EQ(call2(VRDecryptData2, data, 1, nullptr), -1);
    EXPECT_EQ(callEx({}, 1, 1, 2), -1);
    EXPECT_EQ(call3(VREncryptData3, data, 1, 1), -1);
    EXPECT_EQ(call3(VRDecryptData3, data, 1, 1), -1);
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
    EXPECT_NE(out.data, nullptr);
}

}  // namespace
}  // namespace vrpki::test
