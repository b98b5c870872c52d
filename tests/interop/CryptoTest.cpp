/*
 * Compares the library's digests and ciphers with those of the openssl command on the same data.
 * Ciphertexts must be equal byte for byte, and the library must also decrypt what openssl made, so
 * key handling, IV and padding all have to agree.
 */
#include "interop/openssl.h"
#include "support/ciphers.h"

namespace vrpki::test {
namespace {

// Runs `openssl enc` on the data.
Blob enc(const std::string& options, Bytes key, Bytes iv, Bytes data) {
    // -K and -iv take hex and make openssl use the key as it is, without deriving one from a
    // password.
    const OpenSsl openssl;
    openssl.write("data", data);
    return openssl.run("enc -in data " + options + " -K " + hex(key) +
                       (iv.empty() ? "" : " -iv " + hex(iv)) + OpenSsl::kLegacy);
}

// SEED takes 16 bytes of it and RC2 takes 8, their block sizes.
Blob builtinIv(size_t size) {
    return blob(settings::kBuiltinIv.substr(0, size));
}

TEST(CryptoInterop, Digests) {
    const std::pair<int32_t, std::string> cases[] = {
        {VRPK_HASH_SHA1, "sha1"},     {VRPK_HASH_SHA256, "sha256"}, {VRPK_HASH_MD5, "md5"},
        {VRPK_HASH_SHA384, "sha384"}, {VRPK_HASH_SHA512, "sha512"},
    };
    // 100003 bytes leave 35 over after the last full block of 64 or 128, so the digests end on a
    // partial block.
    const Blob data = ramp(100'003);
    const OpenSsl openssl;
    openssl.write("data", data);
    for (const auto& [algorithm, name] : cases) {
        EXPECT_EQ(digestOf(algorithm, data), openssl.run("dgst -binary -" + name + " data"));
    }
}

TEST(CryptoInterop, CiphersWithTheCallersKeyAndIv) {
    const std::pair<Cipher, std::string> cases[] = {
        {{VRPK_CIPHER_SEED, VRPK_MODE_ECB, ramp(16), ramp(16)}, "-seed-ecb"},
        {{VRPK_CIPHER_SEED, VRPK_MODE_CBC, ramp(16), blob("sixteen IV bytes")}, "-seed-cbc"},
        {{VRPK_CIPHER_TRIPLE_DES, VRPK_MODE_CBC, ramp(24), blob("IV bytes")}, "-des-ede3-cbc"},
        {{VRPK_CIPHER_DES, VRPK_MODE_CBC, ramp(8), blob("IV bytes")}, "-des-cbc"},
    };
    for (const auto& [cipher, name] : cases) {
        // Size 16 fills whole blocks, where padding must still add another: 32 bytes come out for
        // SEED, 24 for DES. Size 20011 is padded by 5 to 20016 for either.
        for (const size_t size : {1, 16, 20'011}) {
            const Blob data = ramp(size);
            const Blob theirs = enc(name, cipher.key, cipher.iv, data);
            EXPECT_EQ(cipher.encrypt(data), theirs) << name;
            EXPECT_EQ(cipher.decrypt(theirs), data) << name;
        }
    }
}

TEST(CryptoInterop, OutputFeedbackIsPaddedWhereOpenSslWouldNot) {
    const Cipher cipher{VRPK_CIPHER_DES, VRPK_MODE_OFB, ramp(8), blob("IV bytes")};
    // openssl treats OFB as a stream and adds nothing, so the padding is written into its input:
    // 13 bytes and three of value 3 make 16.
    const Blob theirs = enc("-des-ofb", cipher.key, cipher.iv, asBytes("thirteen long\3\3\3"));
    EXPECT_EQ(cipher.encrypt(blob("thirteen long")), theirs);
    EXPECT_EQ(cipher.decrypt(theirs), blob("thirteen long"));
}

TEST(CryptoInterop, SessionKeysWithTheBuiltInIv) {
    const Blob data = ramp(1000);
    // The first 16 of the 20 bytes of SHA-1 of "abc", which is the SEED key that the library
    // derives from the caller's "abc".
    const Blob abcDigest = unhex("a9993e364706816aba3e25717850c26c");
    const Blob seed = enc("-seed-cbc", abcDigest, builtinIv(16), data);
    EXPECT_EQ(withSessionKey(VRPK_Encryption, VRPK_CIPHER_SEED, blob("abc"), data), seed);
    EXPECT_EQ(withSessionKey(VRPK_Decryption, VRPK_CIPHER_SEED, blob("abc"), seed), data);

    // Here the caller's bytes are used directly: "abc" is 61 62 63, filled with zeros to the five
    // bytes of a 40-bit key.
    const Blob rc2 = enc("-rc2-40-cbc", unhex("6162630000"), builtinIv(8), data);
    EXPECT_EQ(withSessionKey(VRPK_Encryption2, VRPK_CIPHER_RC2, blob("abc"), data), rc2);
    EXPECT_EQ(withSessionKey(VRPK_Decryption2, VRPK_CIPHER_RC2, blob("abc"), rc2), data);
}

}  // namespace
}  // namespace vrpki::test
