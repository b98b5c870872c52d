/*
 * Checks the calls that sign, verify, encrypt and decrypt with RSA keys, taking signatures made
 * directly by the core as the expected values. The fixture wraps the signing and verifying calls
 * in functions of one shape, so a test can run the same key, data and output through a whole
 * group. The groups differ in where the hash comes from: an option, a fixed SHA-1 or the
 * certificate. Some calls write into the configuration path they are given, so the fixture's path
 * is state shared by all wrappers. Failure tests mostly start from a filled output, to see whether
 * the call releases or keeps it.
 */
#include <functional>

#include "support/Draft.h"
#include "support/keyCalls.h"
#include "support/rsa.h"

namespace vrpki::test {
namespace {

using testing::EndsWith;

const std::string kNotVerified("비대칭키 복호화에 실패했습니다."_cp949);

// The fixed bytes are the arc 1.2.840.113549.1.1 and the argument is its last number in hex: "01"
// gives rsaEncryption, "0b" sha256WithRSAEncryption. The length 09 counts eight fixed bytes plus
// one, so the argument must be exactly one byte. The closing 0500 is the NULL parameter.
Blob algorithmOf(const std::string& oidHex) {
    return tlv(0x30, {unhex("06 09 2a864886f70d0101" + oidHex), unhex("0500")});
}

// A certificate, signed as if with another algorithm.
Blob signedWith(const std::string& file, const std::string& oidHex) {
    // The old signature no longer covers the changed content, so such a certificate serves only
    // for calls that do not verify the certificate itself.
    return draftOf(file).setSignatureAlgorithm(algorithmOf(oidHex)).withOldSignature();
}

// An output that still holds the result of an earlier call.
struct UsedOutput : BytesOutput {
    // EXPECT is used because an ASSERT macro returns from the function on failure, which does not
    // compile in a constructor.
    UsedOutput() {
        const Blob some = ramp(3);
        EXPECT_EQ(VRHash(1, some.data(), 3, &data, &length), 0);
    }
};

class Pkcs1 : public testing::Test {
protected:
    // A signing member with all but its key, password, data and output filled in.
    using Signer = std::function<int32_t(const Blob& key, const char* password, const Blob& data,
                                         BytesOutput& out)>;

    // The members that follow a hash option, or the context's SHA-1 with hash 1.
    std::vector<Signer> byOption(int32_t hash) {
        // The wrappers copy the hash but keep a pointer to the fixture for its path, so they must
        // not outlive the test.
        std::vector<Signer> signers = {
            [=, this](const Blob& key, const char* password, const Blob& bytes, BytesOutput& out) {
                return VRSignEx(key.data(), lengthOf(key), password, bytes.data(), lengthOf(bytes),
                                &out.data, &out.length, hash);
            },
            [=, this](const Blob& key, const char* password, const Blob& bytes, BytesOutput& out) {
                return VRSignConfPathEx(key.data(), lengthOf(key), password, bytes.data(),
                                        lengthOf(bytes), &out.data, &out.length, path, 3, hash);
            }};
        // The two calls without a hash argument join only when the hash is exactly VRPK_HASH_SHA1.
        // Options 0 and -5 also lead to SHA-1, but leave just the two Ex calls in the list.
        if (hash != VRPK_HASH_SHA1) return signers;
        signers.push_back(
            [this](const Blob& key, const char* password, const Blob& bytes, BytesOutput& out) {
                return VRSign(key.data(), lengthOf(key), password, bytes.data(), lengthOf(bytes),
                              &out.data, &out.length);
            });
        signers.push_back(
            [this](const Blob& key, const char* password, const Blob& bytes, BytesOutput& out) {
                return VRSignConfPath(key.data(), lengthOf(key), password, bytes.data(),
                                      lengthOf(bytes), &out.data, &out.length, path, 3);
            });
        return signers;
    }

    // The members that follow the certificate.
    std::vector<Signer> byCertificate(const Blob& cert) {
        // Capturing by value copies the certificate itself, although the parameter is a reference,
        // so the wrappers stay usable after the caller's object is gone.
        return {
            [=, this](const Blob& key, const char* password, const Blob& bytes, BytesOutput& out) {
                return VRSign_Cert(cert.data(), lengthOf(cert), key.data(), lengthOf(key), password,
                                   bytes.data(), lengthOf(bytes), &out.data, &out.length);
            },
            [=, this](const Blob& key, const char* password, const Blob& bytes, BytesOutput& out) {
                return VRSignConfPath_Cert(cert.data(), lengthOf(cert), key.data(), lengthOf(key),
                                           password, bytes.data(), lengthOf(bytes), &out.data,
                                           &out.length, path, 3);
            }};
    }

    // Bob's certificate is bound into the last two wrappers, so callers have to sign with Bob's
    // key; another key would be refused there as not belonging to the certificate.
    std::vector<Signer> all() {
        std::vector<Signer> signers = byOption(VRPK_HASH_SHA1);
        for (Signer& signer : byCertificate(bobCert)) signers.push_back(std::move(signer));
        return signers;
    }

    // Each verifying member, with the hash option where it has one.
    std::vector<std::function<int32_t(const Blob&, const Blob&, const Blob&)>> verifiers(
        int32_t hash) {
        const auto verifyEx = [=](const Blob& cert, const Blob& bytes, const Blob& signature) {
            return VRVerifyEx(cert.data(), lengthOf(cert), bytes.data(), lengthOf(bytes),
                              signature.data(), lengthOf(signature), hash);
        };
        const auto verifyConfEx = [=, this](const Blob& cert, const Blob& bytes,
                                            const Blob& signature) {
            return VRVerifyConfEx(cert.data(), lengthOf(cert), bytes.data(), lengthOf(bytes),
                                  signature.data(), lengthOf(signature), path, 3, hash);
        };
        // As with the signers, the calls without a hash argument are included for SHA-1 only.
        if (hash != VRPK_HASH_SHA1) return {verifyEx, verifyConfEx};
        const auto verify = [](const Blob& cert, const Blob& bytes, const Blob& signature) {
            return VRVerify(cert.data(), lengthOf(cert), bytes.data(), lengthOf(bytes),
                            signature.data(), lengthOf(signature));
        };
        const auto verifyConf = [this](const Blob& cert, const Blob& bytes, const Blob& signature) {
            return VRVerifyConf(cert.data(), lengthOf(cert), bytes.data(), lengthOf(bytes),
                                signature.data(), lengthOf(signature), path, 3);
        };
        return {verifyEx, verifyConfEx, verify, verifyConf};
    }

    // What the core makes with the PKCS#1 key, on a context that has the hash.
    Blob coreSignature(const std::string& rsaFile, int32_t hash) {
        // The context is local, so the hash set here affects nothing else in the test.
        Context context;
        VRPK_SetHashAlgAsymmetricAlg(context, hash, 1);
        const Blob rsaKey = pkiFile(rsaFile);
        // The core gets the bare key, so neither a password nor PKCS#8 decoding has a part in the
        // expected value.
        return outputOf(VRPK_KeySign, context, 0u, 1, rsaKey.data(), lengthOf(rsaKey), data.data(),
                        lengthOf(data));
    }

    // An array and not a literal, because the calls write a terminator at the given length. With
    // length 3, "npki" becomes "npk" at the first such call and stays so for the rest of the test.
    char path[8] = "npki";
    const Blob bobKey = pkiFile("bob-sign.key");
    const Blob bobCert = pkiFile("bob-sign.der");
    const Blob bobPublicKey = publicKeyOf(bobCert);
    const Blob aliceKey = pkiFile("alice-sign.key");
    const Blob aliceCert = pkiFile("alice-sign.der");
    const Blob data = blob("the data that is signed");
};

TEST_F(Pkcs1, EverySignerMakesTheCoresSignature) {
    const Blob expected = coreSignature("bob-sign.rsa", VRPK_HASH_SHA1);
    // 128 bytes is the size of a 1,024-bit modulus. The expected signature is itself checked
    // first, by opening it with Bob's public key; otherwise the comparisons below could agree on a
    // wrong value.
    ASSERT_EQ(expected.size(), 128u);
    EXPECT_EQ(openedWith(bobPublicKey, expected), digestInfoOf(VRPK_HASH_SHA1, data));
    for (const Signer& sign : all()) {
        BytesOutput out;
        ASSERT_EQ(sign(bobKey, kKeyPassword, data, out), 0);
        // PKCS#1 v1.5 signatures involve no random bytes, so the same key, hash and data must give
        // identical output.
        EXPECT_EQ(out.bytes(), expected);
        // The buffer carries a zero byte just past its end that the length does not count.
        EXPECT_EQ(out.data[out.length], 0);
        for (const auto& verify : verifiers(VRPK_HASH_SHA1)) {
            EXPECT_EQ(verify(bobCert, data, out.bytes()), 0);
        }
    }
    EXPECT_STREQ(path, "npk");  // each cut the path at its length
}

TEST_F(Pkcs1, AHashOptionAbove1IsSha256) {
    const Blob sha256 = coreSignature("alice-sign.rsa", VRPK_HASH_SHA256);
    const Blob sha1 = coreSignature("alice-sign.rsa", VRPK_HASH_SHA1);
    // Option 7 shows that any value above 1 counts, not 2 alone, and -5 that a negative value is
    // not taken for a large unsigned one. Alice's own certificate calls for SHA-256, so the SHA-1
    // rows also show that the option overrides it.
    for (const auto& [option, expected] :
         {std::pair(2, sha256), {7, sha256}, {1, sha1}, {0, sha1}, {-5, sha1}}) {
        SCOPED_TRACE(option);
        for (const Signer& sign : byOption(option)) {
            BytesOutput out;
            ASSERT_EQ(sign(aliceKey, kKeyPassword, data, out), 0);
            EXPECT_EQ(out.bytes(), expected);
        }
        for (const auto& verify : verifiers(option)) {
            EXPECT_EQ(verify(aliceCert, data, expected), 0);
            // The other signature comes from the right key over the right data and differs only in
            // its hash, so this isolates the check of the hash.
            EXPECT_EQ(verify(aliceCert, data, expected == sha1 ? sha256 : sha1), 0x1400008);
        }
    }
    // The last call in the loops is a failing verification, so its error is still the current one
    // here.
    const LastError error;
    EXPECT_EQ(error.message, kNotVerified);
    EXPECT_EQ(withoutLines(error.detail), kNotVerified + "([VRCrpyto])([VRAX_Pkcs1])");
}

TEST_F(Pkcs1, TheCertificateChoosesTheHash) {
    // The first two rows use unchanged certificates. "04" names MD5, and "0b" on Bob's certificate
    // moves his key from SHA-1 to SHA-256, so the certificate decides and not the key. "01" names
    // no hash and "0d" names SHA-512; both fall back to SHA-1.
    const std::tuple<Blob, Blob, int32_t> cases[] = {
        {aliceCert, aliceKey, VRPK_HASH_SHA256},
        {bobCert, bobKey, VRPK_HASH_SHA1},
        {signedWith("alice-sign.der", "04"), aliceKey, VRPK_HASH_MD5},
        {signedWith("bob-sign.der", "0b"), bobKey, VRPK_HASH_SHA256},
        {signedWith("alice-sign.der", "01"), aliceKey, VRPK_HASH_SHA1},
        {signedWith("alice-sign.der", "0d"), aliceKey, VRPK_HASH_SHA1},
    };
    for (const auto& [cert, key, hash] : cases) {
        for (const Signer& sign : byCertificate(cert)) {
            BytesOutput out;
            ASSERT_EQ(sign(key, kKeyPassword, data, out), 0);
            // A DigestInfo holds the hash's identifier beside the digest, so this comparison
            // settles which hash was used.
            EXPECT_EQ(openedWith(publicKeyOf(cert), out.bytes()), digestInfoOf(hash, data));
        }
    }
}

// Every verifier would refuse a signature that the certificate's key does not open. With his own
// certificate, Bob's key signs in EverySignerMakesTheCoresSignature.
TEST_F(Pkcs1, TheCertificateTakesItsOwnKeyAlone) {
    // 3000 is an empty SEQUENCE with no public key to compare. The signing calls report it as a
    // key mismatch, whereas the verifying calls in VerificationFailures report an ASN.1 decoding
    // error.
    const std::pair<const char*, Blob> cases[] = {
        {"another's certificate", aliceCert},
        {"his certificate, renewed with a new key",
         renewedWithKeyOf("bob-sign.der", "alice-sign.der")},
        {"no certificate at all", unhex("3000")},
    };
    const std::string refused("인증서의 개인키가 아닙니다."_cp949);
    for (const auto& [what, cert] : cases) {
        SCOPED_TRACE(what);
        for (const Signer& sign : byCertificate(cert)) {
            // The output starts non-null, so a null pointer afterwards proves that the call
            // dropped the earlier result.
            UsedOutput out;
            EXPECT_EQ(sign(bobKey, kKeyPassword, data, out), VRPK_E_KEY_NOT_OF_CERTIFICATE);
            EXPECT_EQ(out.data, nullptr);
            const LastError error;
            EXPECT_EQ(error.message, refused);
            EXPECT_EQ(withoutLines(error.detail), refused + "([VRAX_Pkcs1])");
        }
    }
}

TEST_F(Pkcs1, SigningFailuresReleaseTheOutput) {
    for (const Signer& sign : all()) {
        UsedOutput out;
        EXPECT_EQ(sign(bobKey, "wrong", data, out), VRPK_E_WRONG_PASSWORD);
        EXPECT_EQ(out.data, nullptr);
        const LastError error;
        EXPECT_EQ(error.message, "개인키 비밀번호가 올바르지 않습니다."_cp949);
        EXPECT_THAT(withoutLines(error.detail), EndsWith("([VRPirKey])([VRAX_Pkcs1])"));

        // A null password also releases the output, unlike a missing key or missing data, which
        // NullInputsLeaveTheOutput covers.
        UsedOutput second;
        EXPECT_EQ(sign(bobKey, nullptr, data, second), VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(second.data, nullptr);
        EXPECT_EQ(LastError().message, kInvalidParameterMessage);
    }

    // A key of 1,536 bits opens, but has no size.
    const RsaVector odd = rsaVectors("signatures.txt")[kRsa1536];
    const Blob rsaEncryption = algorithmOf("01");
    // Builds a PKCS#8 PrivateKeyInfo by hand: version 0, the algorithm, then the RSA key in an
    // octet string. It is encrypted because the signing calls expect a key under a password.
    const Blob oddKey =
        encrypted(tlv(0x30, {unhex("020100"), rsaEncryption, tlv(0x04, {odd.privateKey})}));
    // The certificate must carry the public half of the same key, or the calls that take a
    // certificate would stop at the mismatch check and never reach the RSA operation. The zero
    // byte before the key is the BIT STRING's count of unused bits.
    const Blob oddCert =
        draftOf("bob-sign.der")
            .set(Draft::kPublicKeyInfo, tlv(0x30, {rsaEncryption, tlv(0x03, {{0}, odd.publicKey})}))
            .withOldSignature();
    // The list is assembled here because all() binds Bob's certificate, which does not belong to
    // this key.
    std::vector<Signer> signers = byOption(VRPK_HASH_SHA1);
    for (Signer& signer : byCertificate(oddCert)) signers.push_back(std::move(signer));
    for (const Signer& sign : signers) {
        UsedOutput out;
        EXPECT_EQ(sign(oddKey, kKeyPassword, data, out), 0x1400007);
        EXPECT_EQ(out.data, nullptr);
        EXPECT_EQ(withoutLines(LastError().detail),
                  "비대칭키 암호화에 실패했습니다.([VRCrpyto])([VRAX_Pkcs1])"_cp949);
    }
}

TEST_F(Pkcs1, NullInputsLeaveTheOutput) {
    const Blob none;
    for (const Signer& sign : all()) {
        // One input at a time is left empty, so each check is exercised by itself.
        for (const auto& [key, bytes] : {std::pair(none, data), {bobKey, none}}) {
            UsedOutput out;
            const Blob before = out.bytes();
            EXPECT_EQ(sign(key, kKeyPassword, bytes, out), VR_E_INPUT);
            // Missing input has to be caught before the output is touched, so the old bytes must
            // still be readable and equal.
            EXPECT_EQ(out.bytes(), before);
            const LastError error;
            EXPECT_EQ(error.message, kInvalidInputMessage);
            // For missing input the detail has a form of its own, with the module inside square
            // brackets.
            EXPECT_EQ(withoutLines(error.detail), error.message + " [ ([VRAX_Pkcs1]) ]");
        }
    }
    // Key and data are both present here, so the refusal can only come from the missing
    // certificate.
    for (const Signer& sign : byCertificate(none)) {
        UsedOutput out;
        EXPECT_EQ(sign(bobKey, kKeyPassword, data, out), VR_E_INPUT);
        EXPECT_NE(out.data, nullptr);
    }
    EXPECT_EQ(VRSign(bobKey.data(), lengthOf(bobKey), kKeyPassword, data.data(), lengthOf(data),
                     nullptr, nullptr),
              VR_E_INPUT);
    for (const auto& verify : verifiers(VRPK_HASH_SHA1)) {
        // The data doubles as a dummy signature; its content does not matter, because the missing
        // argument has to be found first.
        EXPECT_EQ(verify(none, data, data), VR_E_INPUT);
        EXPECT_EQ(verify(bobCert, none, data), VR_E_INPUT);
        EXPECT_EQ(verify(bobCert, data, none), VR_E_INPUT);
    }
}

TEST_F(Pkcs1, VerificationFailures) {
    const Blob signature = coreSignature("bob-sign.rsa", VRPK_HASH_SHA1);
    Blob changed = data;
    // Flipping one bit keeps the length the same and still changes the digest.
    changed.back() ^= 1;
    const Blob otherKeysSignature = coreSignature("bob-km.rsa", VRPK_HASH_SHA1);
    for (const auto& verify : verifiers(VRPK_HASH_SHA1)) {
        // The two codes tell the cases apart: 0x1400008 when the signature opens under the
        // certificate's key but does not fit the data, 0x1400007 when it was made with a different
        // key.
        EXPECT_EQ(verify(bobCert, changed, signature), 0x1400008);
        EXPECT_EQ(verify(bobCert, data, otherKeysSignature), 0x1400007);
        EXPECT_EQ(verify(aliceCert, data, signature), 0x1400007);
        EXPECT_EQ(verify(unhex("3000"), data, signature), 0x1100003);
        EXPECT_EQ(LastError().message, "ASN.1 Decoding Fail.");
    }
}

TEST_F(Pkcs1, ConfigurationPaths) {
    char longer[] = "npki/and more";
    BytesOutput out;
    // Frees the previous result before its address is used again, so the signature compared
    // afterwards has to come from the new call.
    const auto fresh = [&] {
        VRFree(&out.data);
        return &out.data;
    };
    // Length 4 puts the terminator over the slash, which cuts the caller's string to "npki" in
    // place.
    ASSERT_EQ(VRSignConfPath(bobKey.data(), lengthOf(bobKey), kKeyPassword, data.data(),
                             lengthOf(data), &out.data, &out.length, longer, 4),
              0);
    EXPECT_STREQ(longer, "npki");

    // A path that already ends at its length is not written to; NULL and empty paths serve.
    char* constant = const_cast<char*>("npki");
    // A copy is needed, since fresh() frees the buffer that out points to.
    const Blob signature = out.bytes();
    for (char* given : {constant, static_cast<char*>(nullptr)}) {
        EXPECT_EQ(VRSignConfPath(bobKey.data(), lengthOf(bobKey), kKeyPassword, data.data(),
                                 lengthOf(data), fresh(), &out.length, given, given ? 4 : 0),
                  0);
        EXPECT_EQ(out.bytes(), signature);
        EXPECT_EQ(VRVerifyConf(bobCert.data(), lengthOf(bobCert), data.data(), lengthOf(data),
                               signature.data(), lengthOf(signature), given, given ? 4 : 0),
                  0);
    }
    char empty[] = "";
    EXPECT_EQ(VRVerifyConf(bobCert.data(), lengthOf(bobCert), data.data(), lengthOf(data),
                           signature.data(), lengthOf(signature), empty, 0),
              0);
    EXPECT_EQ(VRSignConfPath_Cert(bobCert.data(), lengthOf(bobCert), bobKey.data(),
                                  lengthOf(bobKey), kKeyPassword, data.data(), lengthOf(data),
                                  fresh(), &out.length, empty, 0),
              0);
    EXPECT_EQ(out.bytes(), signature);
}

TEST_F(Pkcs1, RawOperationsWithABareKey) {
    const Blob rsaKey = pkiFile("bob-sign.rsa");
    BytesOutput encrypted;
    // Encrypts with the public key and decrypts with the private one. Both are bare keys, so no
    // password is involved.
    ASSERT_EQ(VRRSAKeyEncryption(bobPublicKey.data(), lengthOf(bobPublicKey), data.data(),
                                 lengthOf(data), &encrypted.data, &encrypted.length),
              0);
    EXPECT_EQ(encrypted.length, 128u);
    BytesOutput decrypted;
    ASSERT_EQ(VRRSAKeyDecryption(rsaKey.data(), lengthOf(rsaKey), encrypted.data, encrypted.length,
                                 &decrypted.data, &decrypted.length),
              0);
    EXPECT_EQ(decrypted.bytes(), data);
    EXPECT_EQ(decrypted.data[decrypted.length], 0);

    // A failure of the operation leaves the last error and the output as they were.
    EXPECT_EQ(VRRSAKeyDecryption(nullptr, 0, data.data(), 1, &decrypted.data, &decrypted.length),
              VR_E_INPUT);
    const LastError before;
    EXPECT_EQ(withoutLines(before.detail), before.message + " [ ([VRAX_Pkcs1]) ]");
    // Without its last byte the key is shorter than its DER header announces and cannot be
    // decoded. The return value alone reports this; the last error still shows the earlier
    // VR_E_INPUT, and decrypted keeps its content.
    for (const auto function : {VRRSAKeyEncryption, VRRSAKeyDecryption}) {
        EXPECT_EQ(function(rsaKey.data(), lengthOf(rsaKey) - 1, data.data(), lengthOf(data),
                           &decrypted.data, &decrypted.length),
                  0x1400007);
        EXPECT_EQ(decrypted.bytes(), data);
        const LastError after;
        EXPECT_EQ(after.code, VR_E_INPUT);
        EXPECT_EQ(after.detail, before.detail);
    }
    EXPECT_EQ(VRRSAKeyEncryption(rsaKey.data(), lengthOf(rsaKey), nullptr, 0, &decrypted.data,
                                 &decrypted.length),
              VR_E_INPUT);
    EXPECT_EQ(VRRSAKeyEncryption(rsaKey.data(), lengthOf(rsaKey), data.data(), 1, nullptr,
                                 &decrypted.length),
              VR_E_INPUT);
}

}  // namespace
}  // namespace vrpki::test
