/*
 * Checks RSA signing, encryption and key encodings against openssl, with the keys of two users of
 * different size. The fixture puts the user's key pair and the data into openssl's folder, and
 * thin wrappers call the library on the same keys and data. Where the padding is fixed, the two
 * outputs must be equal; where it is random, one side has to undo what the other did. A last test
 * has openssl check key pairs that the library generates.
 */
#include <cctype>

#include "interop/openssl.h"
#include "support/derPaths.h"
#include "support/rsa.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

using testing::HasSubstr;

// A user's key pair in openssl's folder: key.der is the RSAPrivateKey, pub.pem the public key.
class RsaWithOpenSsl : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        openssl.write("key.der", privateKey);
        openssl.write("pub.der", publicKey);
        // The library's public key is a bare RSAPublicKey, while the later commands read the usual
        // PEM public key, so openssl converts it once here.
        openssl.run("rsa -RSAPublicKey_in -inform DER -in pub.der -pubout -out pub.pem");
        openssl.write("data", data);
    }

    std::string text(const std::string& arguments) const {
        return std::string(asText(openssl.run(arguments)));
    }

    // A new context for each call keeps the hash chosen here from reaching other calls; keyVerify
    // does the same and must be given the same hash.
    Blob keySign(int32_t hash) {
        Context context;
        VRPK_SetHashAlgAsymmetricAlg(context, hash, 1);
        return outputOf(VRPK_KeySign, context, 0u, VRPK_KEY_PRIVATE, privateKey.data(),
                        lengthOf(privateKey), data.data(), lengthOf(data));
    }

    // Takes the key as an argument so that another encoding of the same key can be tried.
    uint32_t keyVerify(int32_t hash, const Blob& signature, const Blob& key) {
        Context context;
        VRPK_SetHashAlgAsymmetricAlg(context, hash, 1);
        return VRPK_KeyVerify(context, 0, VRPK_KEY_PUBLIC, key.data(), lengthOf(key), data.data(),
                              lengthOf(data), signature.data(), lengthOf(signature));
    }

    // Takes any function of this one signature, so encryption and decryption, with either half of
    // the key, go through one helper.
    Blob raw(decltype(VRPK_RSAKeyEncryption)* function, const Blob& key, const Blob& input) {
        return outputOf(function, Context(), key.data(), lengthOf(key), input.data(),
                        lengthOf(input));
    }

    const OpenSsl openssl;
    const Blob privateKey = pkiFile(GetParam() + "-sign.rsa");
    const Blob cert = pkiFile(GetParam() + "-sign.der");
    // Members are initialised in the order of declaration, so this has to stay below cert.
    const Blob publicKey = publicKeyOf(cert);
    const Blob data = ramp(1000);
};

const std::pair<int32_t, std::string> kHashes[] = {
    {VRPK_HASH_SHA1, "sha1"}, {VRPK_HASH_SHA256, "sha256"}, {VRPK_HASH_MD5, "md5"}};

TEST_P(RsaWithOpenSsl, OurSignaturesVerify) {
    for (const auto& [hash, name] : kHashes) {
        openssl.write("sig", keySign(hash));
        EXPECT_THAT(text("dgst -" + name + " -verify pub.pem -signature sig data"),
                    HasSubstr("Verified OK"));
    }
    // With a private key, the selected encryption is the SHA-1 signature.
    const int32_t size = GetParam() == "alice" ? VRPK_RSA_2048 : VRPK_RSA_1024;
    openssl.write("sig",
                  outputOf(VRPK_AsymmetricEncryption, Context(), size, VRPK_KEY_PRIVATE,
                           privateKey.data(), lengthOf(privateKey), data.data(), lengthOf(data)));
    EXPECT_THAT(text("dgst -sha1 -verify pub.pem -signature sig data"), HasSubstr("Verified OK"));
}

TEST_P(RsaWithOpenSsl, TheirSignaturesVerify) {
    // A key written without the 00 byte in front of n means the same n.
    Blob modulus = contentAt(publicKey, {0});
    // The top bit of the modulus is set, so DER puts 00 in front. The check makes sure that the
    // next line removes that byte and not a digit of the number.
    ASSERT_EQ(modulus.front(), 0);
    modulus.erase(modulus.begin());
    const Blob withoutSignByte = replaced(publicKey, {0}, {tlv(0x02, {modulus})});
    for (const auto& [hash, name] : kHashes) {
        const Blob signature = openssl.run("dgst -" + name + " -sign key.der -keyform DER data");
        // PKCS #1 v1.5 signing uses no random bytes, so both sides must produce the same
        // signature.
        EXPECT_EQ(signature, keySign(hash));
        EXPECT_EQ(keyVerify(hash, signature, publicKey), 0u);
        EXPECT_EQ(keyVerify(hash, signature, withoutSignByte), 0u);
        // For VRVerifyEx the hash is picked by number, 2 for SHA-256 and 1 for SHA-1; MD5 is
        // passed over.
        const int32_t option = hash == VRPK_HASH_SHA256 ? 2 : 1;
        if (hash != VRPK_HASH_MD5) {
            EXPECT_EQ(VRVerifyEx(cert.data(), lengthOf(cert), data.data(), lengthOf(data),
                                 signature.data(), lengthOf(signature), option),
                      0);
        }
    }
}

TEST_P(RsaWithOpenSsl, RawBlocksBothWays) {
    // 100 bytes fit either key: a 1024-bit block has 128 bytes, of which the padding needs at
    // least 11, leaving 117.
    const Blob message = ramp(100);
    openssl.write("message", message);

    // Type 2: encryption.
    const Blob theirs = openssl.run("pkeyutl -encrypt -pubin -inkey pub.pem -in message");
    // Type 2 padding is random, so two ciphertexts of one message differ. Each side therefore
    // decrypts what the other encrypted.
    EXPECT_EQ(raw(VRPK_RSAKeyDecryption, privateKey, theirs), message);
    openssl.write("ours", raw(VRPK_RSAKeyEncryption, publicKey, message));
    EXPECT_EQ(openssl.run("pkeyutl -decrypt -inkey key.der -keyform DER -in ours"), message);

    // Type 1: signing what is given, which openssl takes only as long as a digest, and recovering
    // it.
    const Blob digestSized = ramp(64);
    openssl.write("digest", digestSized);
    const Blob theirSignature = openssl.run("pkeyutl -sign -inkey key.der -keyform DER -in digest");
    // Type 1 padding is fixed bytes, so here the blocks themselves can be compared.
    EXPECT_EQ(raw(VRPK_RSAKeyEncryption, privateKey, digestSized), theirSignature);
    EXPECT_EQ(raw(VRPK_RSAKeyDecryption, publicKey, theirSignature), digestSized);
    // The library signs the longer message too, and openssl has no such limit when it recovers
    // one.
    openssl.write("ours", raw(VRPK_RSAKeyEncryption, privateKey, message));
    EXPECT_EQ(openssl.run("pkeyutl -verifyrecover -pubin -inkey pub.pem -in ours"), message);
}

TEST_P(RsaWithOpenSsl, TheNumbersAreOpenSsls) {
    BytesOutput modulus;
    BytesOutput exponent;
    ASSERT_EQ(VRPK_GetRSAPublicKey(Context(), publicKey.data(), lengthOf(publicKey), &modulus.data,
                                   &modulus.length, &exponent.data, &exponent.length),
              0u);
    const std::string theirs = text("rsa -inform DER -in key.der -modulus -noout");
    Blob magnitude = modulus.bytes();
    ASSERT_EQ(magnitude.front(), 0);
    // openssl prints the modulus without the sign byte and in capitals, so the library's number is
    // brought to that form.
    magnitude.erase(magnitude.begin());
    std::string digits = hex(magnitude);
    std::ranges::transform(digits, digits.begin(), [](char c) { return std::toupper(c); });
    EXPECT_EQ(theirs, "Modulus=" + digits + "\n");

    // The bare magnitude makes a key that openssl reads as the same.
    openssl.write("made.der", outputOf(VRPK_MakeRSAPublicKey, Context(), magnitude.data(),
                                       lengthOf(magnitude), exponent.data, exponent.length));
    EXPECT_EQ(text("rsa -RSAPublicKey_in -inform DER -in made.der -modulus -noout"), theirs);
}

// The names pick the files: "bob" leads to bob-sign.rsa and bob-sign.der.
INSTANTIATE_TEST_SUITE_P(Users, RsaWithOpenSsl, testing::Values("bob", "alice"));

TEST(RsaKeyPairsWithOpenSsl, PassItsCheck) {
    for (const auto& [size, bits] : {std::pair(VRPK_RSA_1024, "1024"), {VRPK_RSA_2048, "2048"}}) {
        BytesOutput privateKey;
        BytesOutput publicKey;
        ASSERT_EQ(VRPK_MakeAsymmetricKey(Context(), size, &privateKey.data, &privateKey.length,
                                         &publicKey.data, &publicKey.length),
                  0u);
        const OpenSsl openssl;
        openssl.write("key.der", privateKey.bytes());
        const std::string checked =
            std::string(asText(openssl.run("rsa -inform DER -in key.der -check -text -noout")));
        // With -check openssl tests how the numbers of the private key fit together, beyond merely
        // reading them.
        EXPECT_THAT(checked, HasSubstr("RSA key ok"));
        EXPECT_THAT(checked, HasSubstr(std::string("Private-Key: (") + bits + " bit, 2 primes)"));
        EXPECT_THAT(checked, HasSubstr("publicExponent: 65537 (0x10001)"));
        // openssl derives the public half from the private key alone, so equality shows that the
        // two outputs are one pair.
        EXPECT_EQ(openssl.run("rsa -inform DER -in key.der -RSAPublicKey_out -outform DER"),
                  publicKey.bytes());
    }
}

}  // namespace
}  // namespace vrpki::test
