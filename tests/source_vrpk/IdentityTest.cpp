/*
 * Checks an identity number and a random value against the identity data in a certificate's
 * alternative names, first with the inputs passed directly, then from what a context holds. Each
 * verification sets matched to a sentinel, so the tests can read the return code, matched and the
 * context's texts as one outcome. Code 1 leaves matched alone and a direct mismatch is an error
 * code, but a mismatch found from the context is success with 0 in matched.
 */
#include "support/api.h"
#include "support/keyFiles.h"

namespace vrpki::test {
namespace {

// Neither 0 nor 1, so a call that leaves its output alone can be told from one that writes a
// verdict.
constexpr uint8_t kUnwritten = 0xEE;
const std::string kMismatch("본인확인에 실패했습니다."_cp949);
const Path kIdentityData = {0, 1, 0};
const Path kVid = kIdentityData / 1 / 0 / 1;

Blob namesOf(const std::string& file) {
    const Blob cert = pkiFile(file);
    BytesOutput names;
    VRPK_GetSubjectAltNameFromCert(Context(), cert.data(), lengthOf(cert), &names.data,
                                   &names.length);
    return names.bytes();
}

class Identity : public testing::Test {
protected:
    uint32_t verify(const Blob& subjectAltName, const char* number = kAlice.identityNumber,
                    const Blob& random = kAlice.random()) {
        matched = kUnwritten;
        return VRPK_VerifyRandomVid(context, number, random.data(), lengthOf(random),
                                    subjectAltName.data(), lengthOf(subjectAltName), &matched);
    }

    // Takes the result of verify() as its argument, so that call has run before matched and the
    // message are read here.
    void expectMismatch(uint32_t result, const std::string& cause) {
        EXPECT_EQ(result, VRPK_E_IDENTITY_MISMATCH);
        EXPECT_EQ(matched, 0);
        EXPECT_EQ(context.message(), kMismatch + cause);
    }

    uint32_t verifyFromContext(const char* number) {
        matched = kUnwritten;
        return VRPK_VerifyVirtualID(context, number, &matched);
    }

    void divideCertificate(const std::string& file) {
        const Blob cert = pkiFile(file);
        ASSERT_EQ(VRPK_SetCertificateFromBuf(context, cert.data(), lengthOf(cert)), 0u);
        ASSERT_EQ(VRPK_DivideCertificate(context), 0u);
    }

    const Blob names = namesOf("alice-sign.der");
    const Blob dnsName = tlv(0x82, {blob("host.example")});
    Context context;
    uint8_t matched = kUnwritten;
};

TEST_F(Identity, MatchesInTheFirstOtherName) {
    const Blob bob = namesOf("bob-sign.der");
    EXPECT_EQ(verify(bob, kBob.identityNumber, kBob.random()), 0u);
    // The DNS name is passed over and Alice's entry decides. With Bob's entry first, as below,
    // hers no longer counts.
    EXPECT_EQ(verify(tlv(0x30, {dnsName, elementAt(names, {0}), elementAt(bob, {0})})), 0u);
    EXPECT_EQ(matched, 1);
    expectMismatch(verify(tlv(0x30, {elementAt(bob, {0}), elementAt(names, {0})})), "[0]");
}

TEST_F(Identity, SaysWhyItDoesNotMatch) {
    expectMismatch(verify(names, "9001012345679"), "[0]");
    EXPECT_EQ(withoutLines(context.detail()), kMismatch + "[0]([VRCertificate])");
    expectMismatch(verify(names, kAlice.identityNumber, kBob.random()), "[0]");
    // An empty random value still ends in a mismatch, with a cause of its own, whereas empty names
    // are refused as a parameter.
    expectMismatch(verify(names, kAlice.identityNumber, {}), "[-63105]");
    expectMismatch(verify(replaced(names, kIdentityData / 1, {})), "[-63101]");
    expectMismatch(verify(replaced(names, kVid / 0 / 0, {kForeignOid})), "[-63102]");
}

TEST_F(Identity, IsNotJudgedWithoutIdentityDataOrANumber) {
    const Blob null = unhex("0500");
    for (const Blob& der : {null, tlv(0x30, {dnsName}), replaced(names, kIdentityData / 1, {null}),
                            replaced(names, kVid, {null})}) {
        // The detail is compared whole below, so what an earlier pass left there must go first.
        VRPK_PutDetailErrMsg(context, 0, "");
        EXPECT_EQ(verify(der), 1u);
        EXPECT_EQ(matched, kUnwritten);
        EXPECT_EQ(withoutLines(context.detail()), "([VRCertificate])");
    }
    EXPECT_EQ(context.message(), "");
    EXPECT_EQ(verify({}), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(verify(names, nullptr), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(verify(names, std::string(30, '1').c_str()), VRPK_E_INVALID_PARAMETER);
}

TEST_F(Identity, IsCheckedFromTheDividedCertificateAndKey) {
    divideCertificate("alice-sign.der");
    // The certificate alone gives no verdict. Dividing the key below supplies the random value.
    EXPECT_EQ(verifyFromContext(kAlice.identityNumber), 1u);

    const Blob key = pkiFile("alice-sign.key");
    BytesOutput random;
    ASSERT_EQ(VRPK_DividePrivateKey(context, kKeyPassword, key.data(), lengthOf(key), &random.data,
                                    &random.length),
              0u);
    EXPECT_EQ(verifyFromContext(kAlice.identityNumber), 0u);
    EXPECT_EQ(matched, 1);
    EXPECT_EQ(verifyFromContext(kBob.identityNumber), 0u);
    EXPECT_EQ(matched, 0);

    // Replaces Alice's certificate in the context, so the number that matched before is no longer
    // judged.
    divideCertificate("root.der");
    EXPECT_EQ(verifyFromContext(kAlice.identityNumber), 1u);
    EXPECT_EQ(matched, kUnwritten);
}

}  // namespace
}  // namespace vrpki::test
