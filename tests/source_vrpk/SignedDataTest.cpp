/*
 * Drives the C functions that sign, co-sign and verify PKCS #7 signed data, comparing messages
 * byte for byte with stored ones and failures with exact codes and CP949 text. The fixture holds
 * one context with Alice's certificate, key and content; its helpers wrap the API calls and copy
 * any bytes handed out to a shared output member. Tests replace the certificate or key and call
 * the helpers again, so later steps depend on what earlier ones left there. The context also
 * carries state between calls: the algorithm pair, the last error and the certificates of the last
 * message that verified.
 */
#include <functional>

#include "support/Draft.h"
#include "support/api.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Messages come back in CP949, so the expected text is encoded the same way and compared as bytes.
constexpr std::string_view kSignFailed = "전자서명 생성에 실패했습니다."_cp949;
constexpr std::string_view kVerifyFailed = "전자서명 검증에 실패했습니다."_cp949;
// A pair is the hash and then the signature algorithm with one space between, the form
// algorithms() returns.
constexpr const char* kSha1Pair = "1.3.14.3.2.26 1.2.840.113549.1.1.5";
constexpr const char* kSha256Pair = "2.16.840.1.101.3.4.2.1 1.2.840.113549.1.1.11";
constexpr const char* kMd5Pair = "1.2.840.113549.2.5 1.2.840.113549.1.1.4";

// Alice's certificate, as if its CA had signed it with 1.2.840.113549.1.1.<arc>.
Blob aliceSignedWith(uint8_t arc) {
    // Byte 12 is the last arc of the identifier: it follows 30 0d, 06 09 and eight identifier
    // bytes. Writing 11 there gives 1.2.840.113549.1.1.11. An arc has to stay below 128 to fit in
    // this one byte.
    Blob algorithm = unhex("300d 0609 2a864886f70d010100 0500");
    algorithm[12] = arc;
    return Draft(pkiFile("alice-sign.der")).setSignatureAlgorithm(algorithm).withOldSignature();
}

// GoogleTest builds a new fixture for each test, so a replaced certificate or key, or a setting in
// the context, does not reach the next test.
class SignedDataApi : public testing::Test {
protected:
    // Keeps the call's output, which is there exactly when it succeeds.
    template <class Call>
    uint32_t keep(Call call) {
        BytesOutput out;
        const uint32_t code = call(&out.data, &out.length);
        // Checked for failures too: an error code has to come with a null pointer, and success
        // with a non-null one.
        EXPECT_EQ(out.data != nullptr, code == 0);
        // Replaced after failed calls as well, so a result from an earlier call cannot pass for
        // that of the present one.
        output = out.bytes();
        return code;
    }

    uint32_t sign(const Blob& data, int32_t option) {
        // The pack stands for the two addresses that keep() supplies, the data pointer's and the
        // length's. Each caller expands it wherever its API function takes them in the argument
        // list.
        return keep([&](auto... out) {
            return VRPK_SignDataFromCertAndKeyInfo(context, cert.data(), lengthOf(cert),
                                                   keyInfo.data(), lengthOf(keyInfo), data.data(),
                                                   lengthOf(data), out..., option);
        });
    }

    // Reads the password-protected key file itself, so replacing keyInfo has no effect here, while
    // replacing cert does.
    uint32_t signWithPassword(const char* password) {
        const Blob key = pkiFile("alice-sign.key");
        return keep([&](auto... out) {
            return VRPK_SignDataFromCert(context, cert.data(), lengthOf(cert), key.data(),
                                         lengthOf(key), password, 0, content.data(),
                                         lengthOf(content), out..., VRPK_SIGN_ATTACHED);
        });
    }

    uint32_t addSigner(const Blob& existing, int32_t option = 0) {
        return keep([&](auto... out) {
            return VRPK_AddSignDataFromCertAndKeyInfo(context, existing.data(), lengthOf(existing),
                                                      cert.data(), lengthOf(cert), keyInfo.data(),
                                                      lengthOf(keyInfo), out..., option);
        });
    }

    uint32_t verify(const Blob& message) {
        return keep([&](auto... out) {
            return VRPK_VerifySignature(context, message.data(), lengthOf(message), out...);
        });
    }

    // There is no output to keep, so the member still holds what the last keep() stored.
    uint32_t verifyAgainst(const Blob& message, const Blob& data) {
        return VRPK_VerifySignatureNoContent(context, message.data(), lengthOf(message),
                                             data.data(), lengthOf(data));
    }

    uint32_t keptCertificate(int32_t index) {
        return keep(
            [&](auto... out) { return VRPK_GetSignedDataCertificate(context, index, out...); });
    }

    std::string algorithms() {
        TextOutput hash, signature;
        EXPECT_EQ(VRPK_GetHashAlgAsymmetricAlg(context, &hash.data, &signature.data), 0u);
        return hash.text() + " " + signature.text();
    }

    Context context;
    // Tests replace cert and keyInfo. The two have to be changed together unless a mismatch is
    // what the test is after.
    Blob cert = pkiFile("alice-sign.der");
    Blob keyInfo = pkiFile("alice-sign.p8");
    const Blob content = pkcs7Content();
    // Alice's attached message over content with the SHA-1 pair. PKCS #1 v1.5 signatures have no
    // random part, so a newly made message can be compared with it as a whole.
    const Blob expected = pkcs7File("alice.p7s");
    Blob output;
};

TEST_F(SignedDataApi, KeepsThePairOfAlgorithmsAndTheFlag) {
    EXPECT_EQ(algorithms(), kSha1Pair);
    // Hash and signature are chosen separately, as 2 with 1 shows: SHA-256 beside the SHA-1
    // signature. The numbers 4 and 9 lead to the SHA-1 pair, and since they follow a SHA-256 case,
    // that cannot be an old setting left in place.
    const std::tuple<int, int, const char*> cases[] = {
        {2, 2, kSha256Pair},
        {4, 9, kSha1Pair},
        {3, 3, kMd5Pair},
        {2, 1, "2.16.840.1.101.3.4.2.1 1.2.840.113549.1.1.5"}};
    for (const auto& [hash, signature, pair] : cases) {
        EXPECT_EQ(VRPK_SetHashAlgAsymmetricAlg(context, hash, signature), 0u);
        EXPECT_EQ(algorithms(), pair);
    }

    uint32_t flag = 0;
    // A 7 shows that the flag is stored as given and not reduced to 0 or 1.
    EXPECT_EQ(VRPK_SetContentHash(context, 7), 0u);
    EXPECT_EQ(VRPK_GetContentHash(context, &flag), 0u);
    EXPECT_EQ(flag, 7u);
}

TEST_F(SignedDataApi, SignsWithEitherFormOfTheKey) {
    EXPECT_EQ(signWithPassword(kKeyPassword), 0u);
    EXPECT_EQ(output, expected);
    for (const int32_t option : {0, 1, 2}) {
        EXPECT_EQ(sign(content, option), 0u);
        EXPECT_EQ(output, option == VRPK_SIGN_ATTACHED ? expected : withoutContent(expected));
    }

    BytesOutput serial;
    EXPECT_EQ(VRPK_GetCertSerial(context, &serial.data, &serial.length), 0u);
    // Signing leaves the certificate's serial number in the context. Its leading zero byte is
    // kept, since a DER integer that began with 8a would be negative.
    EXPECT_EQ(hex(serial.bytes()), "008a0001");
}

TEST_F(SignedDataApi, AKnownAlgorithmOfTheCertificateOverridesTheContexts) {
    // The order matters. Arc 13 is not recognised, so the context keeps the MD5 pair that arc 4
    // put there just before; likewise 2 comes after 11 and expects the same pair.
    const std::pair<uint8_t, const char*> cases[] = {
        {11, kSha256Pair}, {2, kSha256Pair}, {4, kMd5Pair}, {13, kMd5Pair}, {5, kSha1Pair}};
    for (const auto& [arc, pair] : cases) {
        cert = aliceSignedWith(arc);
        ASSERT_EQ(sign(content, VRPK_SIGN_ATTACHED), 0u);
        EXPECT_EQ(algorithms(), pair);
        // Messages with MD5 can be signed but are refused on verification. The comparison is of
        // pointers, which works because the cases hold kMd5Pair itself.
        EXPECT_EQ(verify(Blob(output)), pair == kMd5Pair ? 0x160eb90u : 0u);
    }
}

TEST_F(SignedDataApi, SignsADigestAsSha1WhateverTheCertificateSays) {
    BytesOutput digest;
    ASSERT_EQ(VRPK_Hash(context, VRPK_HASH_SHA1, content.data(), lengthOf(content), &digest.data,
                        &digest.length),
              0u);
    // The digest handed in is SHA-1, so the option has to win over this MD5 setting, or the
    // message would name the wrong hash.
    VRPK_SetHashAlgAsymmetricAlg(context, VRPK_HASH_MD5, VRPK_SIGNATURE_MD5_RSA);
    ASSERT_EQ(sign(digest.bytes(), VRPK_SIGN_SHA1_DIGEST), 0u);
    EXPECT_EQ(algorithms(), kSha1Pair);
    EXPECT_EQ(verifyAgainst(output, content), 0u);

    ASSERT_EQ(addSigner(expected, VRPK_SIGN_SHA1_DIGEST), 0u);
    // Path steps count from zero: 1 is the added signer, behind the one already in expected, and 2
    // is its digest algorithm, after the version and the issuer with serial number. The bytes are
    // 1.3.14.3.2.26 with a NULL parameter.
    EXPECT_EQ(elementAt(output, kSignerInfos / 1 / 2), unhex("3009 06052b0e03021a 0500"));
    EXPECT_EQ(verify(Blob(output)), 0u);
}

TEST_F(SignedDataApi, AddsASignerWithEitherFormOfTheKey) {
    cert = pkiFile("bob-sign.der");
    keyInfo = pkiFile("bob-sign.p8");
    EXPECT_EQ(addSigner(expected), 0u);
    EXPECT_EQ(output, pkcs7File("alice-bob.p7s"));

    const Blob key = pkiFile("bob-sign.key");
    // The code is not looked at here; a failure shows in the comparison below, because keep()
    // replaces the output of the first addSigner().
    keep([&](auto... out) {
        return VRPK_AddSignDataFromCert(context, expected.data(), lengthOf(expected), cert.data(),
                                        lengthOf(cert), key.data(), lengthOf(key), kKeyPassword, 0,
                                        out..., 0);
    });
    EXPECT_EQ(output, pkcs7File("alice-bob.p7s"));

    // A detached message holds no content for the new signer to sign, and the call has no
    // parameter through which to supply it.
    EXPECT_EQ(addSigner(withoutContent(expected)), 0x1600004u);
    EXPECT_EQ(withoutLines(context.detail()), std::string(kSignFailed) + "([VRPkcs7])");
}

// Every verifier would refuse a signature that the certificate's key does not open.
TEST_F(SignedDataApi, SignsWithTheCertificatesOwnKeyAlone) {
    Blob key;
    // The lambdas capture by reference and are built once, so each run uses the cert, keyInfo and
    // key that the loop below has just stored.
    const std::function<uint32_t()> signers[] = {
        [&] { return sign(content, VRPK_SIGN_ATTACHED); },
        [&] { return sign(content, VRPK_SIGN_SHA1_DIGEST); },
        [&] {
            return keep([&](auto... out) {
                return VRPK_SignDataFromCert(context, cert.data(), lengthOf(cert), key.data(),
                                             lengthOf(key), kKeyPassword, 0, content.data(),
                                             lengthOf(content), out..., VRPK_SIGN_DETACHED);
            });
        },
        [&] { return addSigner(expected); },
        [&] {
            return keep([&](auto... out) {
                return VRPK_AddSignDataFromCert(context, expected.data(), lengthOf(expected),
                                                cert.data(), lengthOf(cert), key.data(),
                                                lengthOf(key), kKeyPassword, 0, out..., 0);
            });
        },
    };
    const std::string refused("인증서의 개인키가 아닙니다."_cp949);
    for (const auto& [what, certificate, pair, matches] : signingPairs()) {
        SCOPED_TRACE(what);
        cert = certificate;
        keyInfo = pkiFile(pair + ".p8");
        key = pkiFile(pair + ".key");
        for (const auto& signer : signers) {
            // Without this reset, the refusal recorded for the previous signer could satisfy the
            // checks on this one.
            VRPK_PutDetailErrMsg(context, 0, "");
            EXPECT_EQ(signer(), matches ? 0u : uint32_t{VRPK_E_KEY_NOT_OF_CERTIFICATE});
            if (matches) continue;
            EXPECT_EQ(context.message(), refused);
            EXPECT_THAT(withoutLines(context.detail()), StartsWith(refused));
        }
    }
}

TEST_F(SignedDataApi, WrapsASignatureMadeElsewhere) {
    // The call takes a finished signature and no private key. With the signature lifted out of
    // expected, wrapping it again has to give back the same message.
    const Blob signature = contentAt(expected, kFirstSignature);
    const auto wrap = [&](int32_t option) {
        return keep([&](auto... out) {
            return VRPK_SignDataFromCert_ST(context, cert.data(), lengthOf(cert), signature.data(),
                                            lengthOf(signature), content.data(), lengthOf(content),
                                            nullptr, nullptr, out..., option);
        });
    };
    EXPECT_EQ(wrap(VRPK_SIGN_ATTACHED), 0u);
    EXPECT_EQ(output, expected);
    EXPECT_EQ(wrap(VRPK_SIGN_SHA1_DIGEST), 0u);
    EXPECT_EQ(output, withoutContent(expected));

    // These bytes are not a certificate, so building the message fails.
    cert = content;
    EXPECT_EQ(wrap(VRPK_SIGN_ATTACHED), 0x1600004u);
    EXPECT_THAT(context.detail(), StartsWith(std::string(kSignFailed) + " [ Line : "));
}

TEST_F(SignedDataApi, ReportsWhyItCannotSign) {
    EXPECT_EQ(signWithPassword("wrong"), 0x1700002u);
    // After the message come the tags of the modules the failure passed through, the key module
    // first and then the PKCS #7 one.
    EXPECT_EQ(withoutLines(context.detail()), context.message() + "([VRPirKey])([VRPkcs7])");
    EXPECT_EQ(signWithPassword(nullptr), 6u);

    // The password opens the key, yet the result is the general signing failure and not the
    // message about a key that is not the certificate's.
    cert = pkiFile("alice-km.der");
    EXPECT_EQ(signWithPassword(kKeyPassword), 0x1600004u);
    EXPECT_EQ(context.message(), kSignFailed);
    EXPECT_THAT(context.detail(), HasSubstr(std::string(kSignFailed) + " [ Line : "));
    // The detail ends with the path of the source file that reported the failure, so moving or
    // renaming that file changes the expected text.
    EXPECT_THAT(context.detail(), EndsWith("source_vrpk/VRPkcs7.sign.cpp]\n ]"));

    // Element 2 of the key structure is the private key itself, here made an empty octet string.
    // The certificate is still alice-km.der, so the different code shows that the key is what was
    // refused.
    keyInfo = replaced(keyInfo, {2}, {unhex("0400")});
    EXPECT_EQ(sign(content, 0), 0x1600001u);
    EXPECT_EQ(context.message(), "개인키를 추출하는데 실패했습니다."_cp949);
    keyInfo = content;
    EXPECT_EQ(sign(content, 0), 0x1100003u);
    // Empty data is reported as a bad argument although keyInfo is unusable too, so the arguments
    // are checked first.
    EXPECT_EQ(sign({}, 0), 6u);
}

TEST_F(SignedDataApi, ABareContextHasNoAlgorithmsOfItsOwn) {
    VRPK_FinishAPI(context);
    EXPECT_EQ(VRPK_GetSignedDataCertCount(context), 0u);
    EXPECT_EQ(sign(content, 0), 2u);

    // Arc 13 is not recognised, so the certificate cannot fill in for the pair the finished
    // context lacks, and the error names the missing hash.
    cert = aliceSignedWith(13);
    EXPECT_EQ(sign(content, 0), 0x1600003u);
    EXPECT_EQ(context.message(), "해쉬 알고리즘이 설정되어 있지 않습니다."_cp949);
}

TEST_F(SignedDataApi, NamesTheReasonWhyAMessageDoesNotVerify) {
    const std::pair<Blob, const char*> cases[] = {
        {withChangedContent(expected), "(E_LIB_CtSignedData_Verify_Failed[ -60329 ]"},
        {withoutContent(expected), "(E_LIB_CtSignedData_ContentValus_is_NULL[ -60314 ]"},
        {replaced(expected, kMessageVersion, {unhex("020102")}), "[ -60332 ]"},
    };
    // The three cases share one return code; what tells them apart is the reason appended to the
    // message.
    for (const auto& [message, reason] : cases) {
        EXPECT_EQ(verify(message), 0x160eb90u);
        EXPECT_EQ(context.message(), std::string(kVerifyFailed) + reason);
        EXPECT_THAT(withoutLines(context.detail()), EndsWith(context.message() + "([VRPkcs7])"));
    }
}

TEST_F(SignedDataApi, VouchesOnlyForTheCallersContent) {
    Blob changed = content;
    changed.back() ^= 1;
    for (const Blob& message : {expected, withoutContent(expected)}) {
        EXPECT_EQ(verifyAgainst(message, content), 0u);
        // One variant differs in a single bit of the last byte, the other is one byte short. Both
        // are refused even for the attached message, whose own content would verify.
        for (const Blob& other : {changed, Blob(content.begin(), content.end() - 1)}) {
            EXPECT_EQ(verifyAgainst(message, other), 0x160eb90u);
            EXPECT_THAT(context.message(), EndsWith("[ -60329 ]"));
        }
        // Passing no data is a failed verification, not a bad argument, and does not fall back on
        // the content inside an attached message.
        EXPECT_EQ(
            VRPK_VerifySignatureNoContent(context, message.data(), lengthOf(message), nullptr, 0),
            0x160eb90u);
    }
}

TEST_F(SignedDataApi, KeepsTheCertificatesOfTheLastMessageThatVerified) {
    EXPECT_EQ(keptCertificate(0), UINT32_MAX);
    EXPECT_EQ(context.detail(), "서명된 인증서가 없습니다."_cp949);

    EXPECT_EQ(verify(pkcs7File("alice-bob.p7s")), 0u);
    EXPECT_EQ(output, content);
    // A failed verification has to leave the two certificates of the message before it in place.
    EXPECT_NE(verifyAgainst(expected, blob("other content")), 0u);
    EXPECT_EQ(VRPK_GetSignedDataCertCount(context), 2u);
    // An index past the end gives the last certificate, so 7 yields Bob's just as 1 does. A
    // negative index is an error.
    for (const int32_t index : {0, 1, 7}) {
        EXPECT_EQ(keptCertificate(index), 0u);
        EXPECT_EQ(output, pkiFile(index == 0 ? "alice-sign.der" : "bob-sign.der"));
    }
    EXPECT_EQ(keptCertificate(-1), UINT32_MAX);

    // A successful verification replaces the kept certificates and does not add to them: the count
    // falls from 2 to 1.
    EXPECT_EQ(verifyAgainst(pkcs7File("detached.p7s"), content), 0u);
    EXPECT_EQ(VRPK_GetSignedDataCertCount(context), 1u);
}

// Anyone can put a bystander's certificate first, so the one that verified the first signer is
// moved there; the others keep the order of the message.
TEST_F(SignedDataApi, KeepsTheFirstSignersCertificateFirst) {
    const Blob alice = cert, bob = pkiFile("bob-sign.der"), ca = pkiFile("ca.der");
    const auto withCertificates = [](const Blob& message, const std::vector<Blob>& certs) {
        return replaced(message, kCertificates, {tlv(0xA0, certs)});
    };
    // Alice signed first, so {bob, ca, alice} becomes {alice, bob, ca}. Swapping the first and
    // last entries would give {alice, ca, bob} and fail the test.
    const Blob aliceLast = withCertificates(expected, {bob, ca, alice});
    const Blob bobLast = withCertificates(pkcs7File("two-signers.p7s"), {ca, alice, bob});
    const struct {
        const char* what;
        std::function<uint32_t()> verification;
        std::vector<Blob> kept;
    } cases[] = {
        {"attached", [&] { return verify(aliceLast); }, {alice, bob, ca}},
        {"detached",
         [&] { return verifyAgainst(withoutContent(aliceLast), content); },
         {alice, bob, ca}},
        {"Bob, then Alice", [&] { return verify(bobLast); }, {bob, ca, alice}},
        {"already first", [&] { return verify(pkcs7File("alice-bob.p7s")); }, {alice, bob}},
    };
    for (const auto& [what, verification, kept] : cases) {
        ASSERT_EQ(verification(), 0u) << what;
        EXPECT_EQ(VRPK_GetSignedDataCertCount(context), kept.size()) << what;
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(keptCertificate(static_cast<int32_t>(i)), 0u);
            EXPECT_EQ(output, kept[i]) << what << ", certificate " << i;
        }
    }
}

}  // namespace
}  // namespace vrpki::test
