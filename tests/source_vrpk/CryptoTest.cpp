/*
 * Checks hashes, random bytes and symmetric ciphers, both their results and the exact errors they
 * leave. Results are compared with the start of known digests or with what a Cipher gives when its
 * key is named outright, which shows how the functions that use the context's session key choose
 * cipher and key. The tests share a fixture whose context gathers error details, so each checked
 * failure clears them for the next. The session key lives in that context too, and has to be set
 * before the functions that rely on it.
 */
#include "support/ciphers.h"

namespace vrpki::test {
namespace {

class Crypto : public testing::Test {
protected:
    // The whole detail is compared, not just its end, so it may hold the text of this one call
    // only. Details add up in the context, and the last line empties them; without it a second
    // failure in the same test would find both texts joined.
    void expectFailure(uint32_t result, uint32_t code, std::string_view message) {
        EXPECT_EQ(result, code);
        EXPECT_EQ(context.message(), message);
        EXPECT_EQ(withoutLines(context.detail()), std::string(message) + "([VRCrpyto])");
        EXPECT_EQ(out.data, nullptr);
        VRPK_PutDetailErrMsg(context, 0, "");
    }

    // Passes no key: the function has to take the session key that was last set in the context.
    uint32_t sessionCall(decltype(VRPK_Encryption)* function, const uint8_t* bytes,
                         uint32_t length) {
        return function(context, VRPK_CIPHER_SEED, 0, bytes, length, &out.data, &out.length);
    }

    // The same 16 bytes serve as key and as IV. Encryption and decryption have one signature, so
    // decltype of the one fits both.
    uint32_t ownKeyCall(decltype(VRPK_Encryption3)* function, int32_t algorithm, int32_t mode,
                        const Blob& bytes) {
        return function(context, algorithm, mode, key.data(), 16, key.data(), 16, bytes.data(),
                        lengthOf(bytes), &out.data, &out.length);
    }

    uint32_t encryptEx(const uint8_t* keyBytes) {
        return VRPK_EncryptionEx(context, 1, 2, data.data(), 1, keyBytes, 16, &out.data,
                                 &out.length);
    }

    Context context;
    BytesOutput out;
    // At 35 characters this is longer than the 24 bytes of a Triple DES key, so no cipher here has
    // to fill it up.
    const Blob key = blob("a session key of more than 24 bytes");
    // Forty bytes are two and a half blocks of 16, so encryption has to pad them.
    const Blob data = ramp(40);
};

TEST_F(Crypto, HashSelectors) {
    // Selectors outside 1 to 6 do not fail: 0, 7 and -1 all give the digest of selector 1.
    const std::pair<int32_t, std::string_view> cases[] = {
        {1, "a9993e36"}, {2, "ba7816bf"}, {3, "90015098"}, {4, "975e8104"},  {5, "cb00753f"},
        {6, "ddaf35a1"}, {0, "a9993e36"}, {7, "a9993e36"}, {-1, "a9993e36"},
    };
    for (const auto& [selector, start] : cases) {
        EXPECT_THAT(hex(digestOf(selector, blob("abc"))), testing::StartsWith(std::string(start)));
    }
    expectFailure(VRPK_Hash(context, 1, data.data(), 0, &out.data, &out.length), 0x1000101,
                  "Hash Process Failed.");
}

TEST_F(Crypto, RandomOutputsHaveTheWantedLengthAndDiffer) {
    const Blob first = outputOf(VRPK_MakeSessionKey, context, 1, 24u);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_NE(outputOf(VRPK_MakeSessionKey, context, 99, 24u), first);
    EXPECT_EQ(outputOf(VRPK_MakeSessionKey, context, 2, 0u), Blob());
    // 0x80000000 is one more than the largest signed 32-bit number. Like a length of 0, it gives
    // no bytes.
    EXPECT_EQ(outputOf(VRPK_MakeSessionKey, context, 2, 0x80000000u), Blob());

    ASSERT_EQ(VRPK_MakeRandomNumber(context, 0, 24, &out.data), 0u);
    // The second half must not be all zeros, which shows that the full 24 bytes were filled. One
    // zero byte follows them, so the buffer is longer than what was asked for.
    EXPECT_NE(Blob(out.data + 12, out.data + 24), Blob(12));
    EXPECT_EQ(out.data[24], 0);
}

TEST_F(Crypto, EachFamilyReadsTheCipherSelectorInItsOwnWay) {
    const auto reference = [&](int32_t algorithm, const Blob& cipherKey) {
        return Cipher{algorithm, VRPK_MODE_CBC, cipherKey}.encrypt(data);
    };
    constexpr int32_t kSeed = VRPK_CIPHER_SEED;
    constexpr int32_t kDes = VRPK_CIPHER_DES;
    // Each row gives the cipher that a selector stands for in three families: session key hashed
    // first, session key used as it is, and key and IV passed by the caller. Selector 2, for one,
    // is DES in the first and Triple DES in the other two.
    const struct {
        int32_t selector, derivedKey, plainKey, ownIv;
    } cases[] = {
        {0, kSeed, kSeed, kSeed},
        {2, kDes, VRPK_CIPHER_TRIPLE_DES, VRPK_CIPHER_TRIPLE_DES},
        {4, kSeed, kSeed, kDes},
        {22, kSeed, kDes, kDes},
    };
    for (const auto& [selector, derivedKey, plainKey, ownIv] : cases) {
        SCOPED_TRACE(selector);
        // The first family uses the SHA-1 digest of the session key as its key, not the session
        // key itself.
        const Blob derived = reference(derivedKey, digestOf(VRPK_HASH_SHA1, key));
        EXPECT_EQ(withSessionKey(VRPK_Encryption, selector, key, data), derived);
        EXPECT_EQ(withSessionKey(VRPK_Decryption, selector, key, derived), data);

        const Blob plain = reference(plainKey, key);
        EXPECT_EQ(withSessionKey(VRPK_Encryption2, selector, key, data), plain);
        EXPECT_EQ(withSessionKey(VRPK_Decryption2, selector, key, plain), data);
        EXPECT_EQ(outputOf(VRPK_EncryptionEx, context, selector, 0, data.data(), lengthOf(data),
                           key.data(), lengthOf(key)),
                  plain);

        EXPECT_EQ(reference(selector, key), reference(ownIv, key));
    }
    EXPECT_EQ(reference(VRPK_CIPHER_RC2, key), reference(kSeed, key));
}

// SEED takes 16 bytes, so a key of 5 is followed by 11 zeros and one of 999 loses all after the
// 16th. For RC2 only the first 5 bytes count. In ECB mode the IV makes no difference.
TEST_F(Crypto, KeysAndIvsAreCutOrFilledWithZeros) {
    const Blob filled = unhex("0102030405 0000000000000000000000");
    const Blob shortOne = unhex("0102030405");
    EXPECT_EQ((Cipher{1, 2, shortOne, shortOne}.encrypt(data)),
              (Cipher{1, 2, filled, filled}.encrypt(data)));
    EXPECT_EQ((Cipher{1, 2, ramp(999), ramp(999)}.encrypt(data)),
              (Cipher{1, 2, ramp(16), ramp(16)}.encrypt(data)));
    EXPECT_EQ(withSessionKey(VRPK_Encryption2, VRPK_CIPHER_RC2, ramp(999), data),
              withSessionKey(VRPK_Encryption2, VRPK_CIPHER_RC2, ramp(5), data));
    EXPECT_EQ((Cipher{1, VRPK_MODE_ECB, key, ramp(16)}.encrypt(data)),
              (Cipher{1, VRPK_MODE_ECB, key, Blob(1)}.encrypt(data)));
}

TEST_F(Crypto, TheLastSessionKeyCountsAndAnEmptyOneIsNone) {
    const std::string_view notSet = "세션키가 설정되어 있지 않습니다."_cp949;
    expectFailure(sessionCall(VRPK_Encryption, data.data(), 16), 0x1400004, notSet);

    // The caller's bytes are wiped after the call and encryption still works with the old ones, so
    // the context must hold a copy. It is also the second key set, which shows that it replaced
    // the first.
    Blob replaced = key;
    VRPK_SetSessionKey(context, data.data(), 16);
    VRPK_SetSessionKey(context, replaced.data(), lengthOf(replaced));
    std::ranges::fill(replaced, 0);
    EXPECT_EQ(outputOf(VRPK_Encryption2, context, 1, 2, data.data(), lengthOf(data)),
              (Cipher{1, 2, key}.encrypt(data)));

    // A length of 0 is accepted and removes the key, so the next call fails as if none had been
    // set.
    EXPECT_EQ(VRPK_SetSessionKey(context, key.data(), 0), 0u);
    expectFailure(sessionCall(VRPK_Decryption2, data.data(), 16), 0x1400004, notSet);
}

TEST_F(Crypto, CipherFailures) {
    const std::string_view encryption = "대칭키 암호화에 실패했습니다."_cp949;
    const std::string_view decryption = "대칭키 복호화에 실패했습니다."_cp949;
    expectFailure(ownKeyCall(VRPK_Encryption3, 2, VRPK_MODE_ECB, data), 0x1400005, encryption);
    expectFailure(ownKeyCall(VRPK_Encryption3, 1, VRPK_MODE_OFB, data), 0x1400005, encryption);
    // Forty bytes are not a whole number of 16-byte blocks, so they cannot be the output of this
    // cipher.
    expectFailure(ownKeyCall(VRPK_Decryption3, 1, VRPK_MODE_CBC, data), 0x1400006, decryption);

    // This spoils the first of eight padding bytes and no other.
    Blob changed = Cipher{1, 2, key, key}.encrypt(data);
    // In CBC a changed bit comes back in the same place of the next block, so byte 24 alters byte
    // 24 + 16 = 40, the first one after the 40 bytes of data. The last byte still says 8, so only
    // a check of all eight padding bytes finds the change.
    changed[24] ^= 1;
    expectFailure(ownKeyCall(VRPK_Decryption3, 1, VRPK_MODE_CBC, changed), 0x1400006, decryption);

    // With a session key in place, the two failures below come from the empty input and not from a
    // missing key.
    VRPK_SetSessionKey(context, key.data(), 16);
    expectFailure(sessionCall(VRPK_Encryption, data.data(), 0), 0x1400005, encryption);
    expectFailure(sessionCall(VRPK_Decryption, data.data(), 0), 0x1400006, decryption);
}

TEST_F(Crypto, NullArguments) {
    const auto expectRefused = [&](uint32_t result) {
        expectFailure(result, 6, kInvalidParameterMessage);
    };
    const uint8_t* some = data.data();
    expectRefused(VRPK_Hash(context, 1, nullptr, 1, &out.data, &out.length));
    expectRefused(VRPK_Hash(context, 1, some, 1, &out.data, nullptr));
    expectRefused(VRPK_MakeRandomNumber(context, 0, 8, nullptr));
    expectRefused(VRPK_MakeSessionKey(context, 1, 8, &out.data, nullptr));
    expectRefused(VRPK_SetSessionKey(context, nullptr, 1));
    expectRefused(sessionCall(VRPK_Encryption, nullptr, 1));
    expectRefused(
        VRPK_Encryption3(context, 1, 1, some, 1, nullptr, 0, some, 1, &out.data, &out.length));
    expectRefused(
        VRPK_Decryption3(context, 1, 2, nullptr, 1, some, 1, some, 1, &out.data, &out.length));
    expectRefused(encryptEx(nullptr));
}

TEST_F(Crypto, OnlySomeFunctionsNeedAContext) {
    // Finishing the context leaves a null handle. Calls that take the context as an argument can
    // use the result directly; the helpers use the fixture's own context, so for them it is
    // emptied on a line before.
    const auto none = [&]() -> Context& {
        VRPK_FinishAPI(context);
        return context;
    };
    const std::string notInitialized = "E_APP_NOT_INITIALIZED";
    expectFailure(VRPK_SetSessionKey(none(), key.data(), 16), 2, notInitialized);
    none();
    expectFailure(encryptEx(key.data()), 2, notInitialized);
    none();
    expectFailure(ownKeyCall(VRPK_Decryption3, 1, 2, data), 2, notInitialized);
    none();
    expectFailure(sessionCall(VRPK_Encryption, data.data(), 1), 2, notInitialized);

    // That failure has left a bare context.
    expectFailure(sessionCall(VRPK_Encryption, data.data(), 1), 2,
                  notInitialized + ". SessionKey invalid.");
    EXPECT_EQ(VRPK_SetSessionKey(context, key.data(), 16), 0u);
    // One byte of data is padded to a full block of 16.
    EXPECT_EQ(outputOf(VRPK_Encryption, context, 1, 0, data.data(), 1u).size(), 16u);

    EXPECT_EQ(outputOf(VRPK_Hash, none(), 1, data.data(), 1u).size(), 20u);
    EXPECT_EQ(outputOf(VRPK_MakeSessionKey, none(), 1, 16u).size(), 16u);
    EXPECT_EQ(ownKeyCall(VRPK_Encryption3, 1, 2, data), 0u);
}

}  // namespace
}  // namespace vrpki::test
