#include "support/Draft.h"
#include "support/getters.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

const std::string kNoCertificate = "1100001: No Certificate established.";
const std::string kBadString = "1100004: Invalid DirectoryString";

Draft alice() {
    return draftOf("alice-sign.der");
}

uint32_t load(Context& context, const Blob& cert) {
    return VRPK_SetCertificateFromBuf(context, cert.data(), lengthOf(cert));
}

Blob algorithm(std::string_view oidHex) {
    return tlv(0x30, {tlv(0x06, {unhex(oidHex)})});
}

TEST(CertificateSlot, HoldsACopyOfWhatWasLoadedLast) {
    Context context;
    ASSERT_EQ(load(context, pkiFile("alice-sign.der")), 0u);
    EXPECT_EQ(ask(context, VRPK_GetCertSerial), "008a0001");
    ASSERT_EQ(VRPK_SetCertificate(context, testsPath("data/pki/bob-km.der").c_str()), 0u);
    EXPECT_EQ(ask(context, VRPK_GetCertSerial), "0b0002");
    ASSERT_EQ(load(context, blob("MIIFGzCCBAOgAwIBAgIE")), 0u);
    EXPECT_EQ(ask(context, VRPK_GetCertSerial), kUndecodable);
    EXPECT_EQ(withoutLines(context.detail()), "ASN.1 Decoding Fail.([VRCertificate])");
}

TEST(CertificateSlot, AMissingFileLeavesItAsItWas) {
    Context context;
    load(context, pkiFile("ca.der"));
    EXPECT_EQ(VRPK_SetCertificate(context, "missing.der"), 145u);
    const std::string message("파일상태오류 [missing.der]"_cp949);
    EXPECT_EQ(context.message(), message);
    EXPECT_EQ(withoutLines(context.detail()), message + message + "([VRCertificate])");
    EXPECT_EQ(ask(context, VRPK_GetCertSerial), "1002");
    EXPECT_EQ(context.message(), message) << "a success leaves the last failure as it was";
}

TEST(CertificateSlot, EachGetterHasItsAnswerToAnEmptyOne) {
    Context context;
    for (const std::string& answer :
         {ask(context, VRPK_GetCertVersion), ask(context, VRPK_GetCertSerial),
          ask(context, VRPK_GetCertSignatureAlgorithm), ask(context, VRPK_GetCertValidity),
          ask(context, VRPK_GetCertIssuerDn)}) {
        EXPECT_EQ(answer, kNoCertificate);
    }
    for (const std::string& answer :
         {ask(context, VRPK_GetCertSignature), ask(context, VRPK_GetCertPublicKeyInfo),
          ask(context, VRPK_GetCertSubjectDn), ask(context, VRPK_GetCertKeyUsage),
          ask(context, VRPK_GetCertPolicy), ask(context, VRPK_GetCertPolicyConstraints)}) {
        EXPECT_EQ(answer, kUndecodable);
    }

    const uint8_t none = 0;
    ASSERT_EQ(VRPK_SetCertificateFromBuf(context, &none, 0), 0u);
    EXPECT_EQ(ask(context, VRPK_GetCertVersion), kUndecodable);
}

TEST(CertificateGetters, RefuseNullArguments) {
    Context context;
    const Blob cert = pkiFile("ca.der");
    load(context, cert);
    BytesOutput bytes;
    TextOutput text;
    for (const uint32_t result :
         {VRPK_SetCertificate(context, nullptr), VRPK_SetCertificateFromBuf(context, nullptr, 1),
          VRPK_GetCertSerial(nullptr, &bytes.data, &bytes.length),
          VRPK_GetCertSerial(context, &bytes.data, nullptr), VRPK_GetCertVersion(context, nullptr),
          VRPK_GetCertSubjectDnFromCert(context, nullptr, 1, &text.data),
          VRPK_GetCertValidityFromCertList(context, nullptr, 1, &text.data, &text.data)}) {
        EXPECT_EQ(result, VRPK_E_INVALID_PARAMETER);
    }
    EXPECT_EQ(context.message(), kInvalidParameterMessage);
}

TEST(CertificateGetters, OnlyThoseOfTheLoadedCertificateNeedAContext) {
    const Blob cert = pkiFile("ca.der");
    ApiContext* context = nullptr;
    TextOutput dn;
    EXPECT_EQ(VRPK_GetCertSubjectDnFromCert(&context, cert.data(), lengthOf(cert), &dn.data), 0u);
    EXPECT_EQ(VRPK_GetCertSubjectDn(&context, &dn.data), VRPK_E_NOT_INITIALIZED);
    VRPK_FinishAPI(&context);
}

TEST(CertificateFields, Version) {
    EXPECT_EQ(ask(VRPK_GetCertVersion, pkiFile("root.der")), "2");
    EXPECT_EQ(ask(VRPK_GetCertVersion, alice().set(Draft::kVersion, {}).withOldSignature()), "0");
}

TEST(CertificateFields, SignatureAlgorithmNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"2a864886f70d010101", "RSAEncryption"},
        {"2a864886f70d010102", "MD2withRSAEncryption"},
        {"2a864886f70d010103", "MD4WithRSAEncryption"},
        {"2a864886f70d010104", "MD5withRSAEncryption"},
        {"2a864886f70d010105", "SHA1withRSAEncryption"},
        {"2a864886f70d010106", "rsaOAEPEncryptionSET"},
        {"2a864886f70d01010b", "SHA256WithRSAEncryption"},
        {"2a864886f70d01010c", "1.2.840.113549.1.1.12"},
        {"2a864886f70d0101", "RSAEncryption"},
        {"", "1: "},
    };
    for (const auto& [id, name] : cases) {
        const Blob cert = alice().setSignatureAlgorithm(algorithm(id)).withOldSignature();
        EXPECT_EQ(ask(VRPK_GetCertSignatureAlgorithm, cert), name);
    }
}

TEST(CertificateFields, TheSignatureOutlivesADamagedSignedPart) {
    const Blob cert = alice().set(Draft::kSerial, unhex("0500")).withSignature({1, 2, 3});
    EXPECT_EQ(ask(VRPK_GetCertSignature, VRPK_GetCertSignatureFromCert, cert), "010203");
    for (const std::string& answer :
         {ask(VRPK_GetCertSerial, VRPK_GetCertSerialFromCert, cert),
          ask(VRPK_GetCertPublicKeyInfo, VRPK_GetCertPublicKeyInfoFromCert, cert),
          ask(VRPK_GetCertValidity, VRPK_GetCertValidityFromCert, cert),
          ask(VRPK_GetCertBasicConstraints, VRPK_GetCertBasicConstraintsFromCert, cert),
          ask(VRPK_GetSubjectAltName, VRPK_GetSubjectAltNameFromCert, cert),
          ask(VRPK_Get_CertIssuer_A, cert), ask(VRPK_GetCertSubjectDn_ST_FromCert, cert)}) {
        EXPECT_EQ(answer, kUndecodable);
    }
}

TEST(CertificateFields, PublicKey) {
    const Blob info = tlv(0x30, {algorithm("2a8648ce3d0201"), unhex("0303 00 04ff")});
    const Blob cert = alice().set(Draft::kPublicKeyInfo, info).withOldSignature();
    EXPECT_EQ(ask(VRPK_GetCertPublicKeyInfo, VRPK_GetCertPublicKeyInfoFromCert, cert),
              "1.2.840.10045.2.1; 04ff");
}

TEST(CertificateFields, ValidityIsInKoreanTime) {
    const auto validity = [](std::string_view notBefore, std::string_view notAfter) {
        return ask(VRPK_GetCertValidity, VRPK_GetCertValidityFromCert,
                   alice().setValidity(notBefore, notAfter).withOldSignature());
    };
    EXPECT_EQ(validity("250101000000", "251231150000"), "250101090000; 260101000000");
    EXPECT_EQ(validity("250101000000", "20500101000000"), kUndecodable);
    EXPECT_EQ(validity("250230000000", "251231150000"), kUndecodable);

    EXPECT_EQ(ask(VRPK_GetCertValidityFromCertList, pkiFile("stale.crl")),
              "210101090000; 210108090000");
    EXPECT_EQ(ask(VRPK_GetCertValidityFromCertList, pkiFile("ca.der")), kUndecodable);
    const Blob bare = draftOf("ca.crl")
                          .set(Draft::kNextUpdate, {})
                          .set(Draft::kEntries, {})
                          .dropExtensions()
                          .withOldSignature();
    for (const Blob& crl : {pkiFile("no-next-update.crl"), bare}) {
        EXPECT_EQ(ask(VRPK_GetCertValidityFromCertList, crl), kUndecodable);
    }
}

Blob attribute(std::string_view oidHex, uint8_t tag, std::string_view value) {
    return tlv(0x30, {tlv(0x06, {unhex(oidHex)}), tlv(tag, {blob(value)})});
}

std::string subjectDn(const Blob& name) {
    return ask(VRPK_GetCertSubjectDn, VRPK_GetCertSubjectDnFromCert,
               alice().set(Draft::kSubject, name).withOldSignature());
}

TEST(CertificateNames, AsTextAndAsDer) {
    const Blob cert = pkiFile("alice-sign.der");
    EXPECT_EQ(ask(VRPK_GetCertSubjectDn, VRPK_GetCertSubjectDnFromCert, cert), kAlice.dn);
    EXPECT_EQ(ask(VRPK_GetCertIssuerDn, VRPK_GetCertIssuerDnFromCert, cert), kCaDn);
    EXPECT_EQ(ask(VRPK_GetCertSubjectDn_ST_FromCert, cert), hex(alice().field(Draft::kSubject)));
    EXPECT_EQ(ask(VRPK_Get_CertIssuer_A, cert), hex(alice().field(Draft::kIssuer)));
}

TEST(CertificateNames, ShowOnlyTheFirstAttributeOfKnownComponents) {
    const Blob locality = attribute("550407", 0x1E, "any");
    const Blob email = attribute("2a864886f70d010901", 0x16, "a@b.example");
    const Blob domain = attribute("0992268993f22c640119", 0x14, "example");
    EXPECT_EQ(subjectDn(tlv(0x30, {tlv(0x31, {domain}), tlv(0x31, {locality, domain}),
                                   tlv(0x31, {email, domain})})),
              "e=a@b.example,dc=example");
    EXPECT_EQ(subjectDn(tlv(0x30, {tlv(0x31, {locality})})), "");
    EXPECT_EQ(subjectDn(unhex("3000")), kUndecodable);
    EXPECT_EQ(subjectDn(unhex("3002 3100")), kUndecodable);
}

TEST(CertificateNames, AValueStaysWhole) {
    using namespace std::string_view_literals;
    const std::string rest = ",ou=Test PKI,o=Veltrim,c=KR";
    const std::string longName(600, 'x');
    EXPECT_EQ(subjectDn(nameWith("Example, Inc.")), "cn=Example, Inc." + rest);
    EXPECT_EQ(subjectDn(nameWith(longName)), "cn=" + longName + rest);
    EXPECT_EQ(subjectDn(nameWith("bank\0\0"sv)), "cn=bank" + rest);
    EXPECT_EQ(subjectDn(nameWith("bank\0.evil"sv)), kBadString);
    EXPECT_EQ(subjectDn(nameWith("bank\0.evil"sv, 0x13)), kBadString);
    EXPECT_EQ(subjectDn(nameWith("\0b"sv, 0x1E)), kBadString);
}

// NumericString, VisibleString and UniversalString, shown or not.
TEST(CertificateNames, AStringOfATypeThatTheDecoderDoesNotKnowIsNoName) {
    for (const uint8_t tag : {uint8_t{0x12}, uint8_t{0x1A}, uint8_t{0x1C}}) {
        EXPECT_EQ(subjectDn(nameWith("1234", tag)), kUndecodable) << int(tag);
        EXPECT_EQ(subjectDn(tlv(0x30, {tlv(0x31, {attribute("550407", tag, "1234")})})),
                  kUndecodable);
    }
}

TEST(CertificateDivision, Results) {
    const auto divide = [](const Blob& cert) {
        Context context;
        load(context, cert);
        const uint32_t code = VRPK_DivideCertificate(context);
        EXPECT_EQ(context.message().empty(), code != VRPK_E_DECODING);
        return code;
    };
    const Blob privateKeyUsagePeriod = unhex("3009 0603551d10 04023000");
    EXPECT_EQ(divide(pkiFile("alice-sign.der")), 0u);
    EXPECT_EQ(divide(alice().dropExtensions().withOldSignature()), 0u);
    EXPECT_EQ(divide(alice().addExtension(privateKeyUsagePeriod).withOldSignature()), 1u);
    EXPECT_EQ(divide(alice().addExtension(unhex("3000")).withOldSignature()), VRPK_E_DECODING);
    EXPECT_EQ(divide(blob("text")), VRPK_E_DECODING);
    EXPECT_EQ(VRPK_DivideCertificate(Context()), 1u);
}

}  // namespace
}  // namespace vrpki::test
