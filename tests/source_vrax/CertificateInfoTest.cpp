/*
 * Reads certificates through the exported C functions and checks the texts, codes and last error
 * that a caller receives. Most tests take a certificate of the test PKI, change some of its fields
 * through a Draft, and pass it to a Reading, which calls VRGetCertInfo and keeps the record beside
 * the code. The layout of that record is fixed first, because callers depend on its offsets. The
 * later tests cover the certificate type, single fields and the directory lookup.
 */
#include <cstddef>

#include "support/Draft.h"
#include "support/api.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The record must be declared before the code: members are initialised in that order, and the call
// that yields the code also fills the record.
struct Reading {
    explicit Reading(const Blob& cert) : code(VRGetCertInfo(cert.data(), lengthOf(cert), &info)) {}
    explicit Reading(const Draft& draft) : Reading(draft.withOldSignature()) {}

    CertInfo info{};
    int32_t code;
};

// Callers allocate the record themselves and read each field at its place.
TEST(CertInfo, HasEachFieldAtItsPlace) {
    struct Place {
        const char* field;
        size_t offset, size, expectedOffset, expectedSize;
    };
// Sets the compiler's offset and size beside the expected ones and turns the field's name into
// text for the failure message.
#define PLACE(field, offset, size) \
    { #field, offsetof(CertInfo, field), sizeof CertInfo::field, offset, size }
    // Each offset is the one before plus its size, for example 80 + 30 = 110, so there is no
    // padding. A field that grows or moves shifts all that follow.
    const Place places[] = {
        PLACE(szVersion, 0, 30),
        PLACE(szSerial, 30, 50),
        PLACE(szSignatureAlgId, 80, 30),
        PLACE(szIssuer, 110, 512),
        PLACE(szSubject, 622, 512),
        PLACE(szSubjectPublicKeyAlgId, 1134, 64),
        PLACE(szFrom, 1198, 64),
        PLACE(szTo, 1262, 64),
        PLACE(szSignature, 1326, 513),
        PLACE(szSubjectAltName, 1839, 512),
        PLACE(szIssuerAltName, 2351, 512),
        PLACE(szKeyUsage, 2863, 300),
        PLACE(szExtKeyUsage, 3163, 300),
        PLACE(szPolicy, 3463, 300),
        PLACE(szCertpolicy, 3763, 300),
        PLACE(szCertpolicyCPSuri, 4063, 500),
        PLACE(szCertpolicyExplicitText, 4563, 1024),
        PLACE(szPolicyMapping, 5587, 64),
        PLACE(szBasicConstraint, 5651, 100),
        PLACE(szPolicyConstraint, 5751, 100),
        PLACE(szDistributionPoints, 5851, 512),
        PLACE(szAuthorityKeyId, 6363, 100),
        PLACE(szAuthorityCertIssuer, 6463, 300),
        PLACE(szAuthorityCertSerialNumber, 6763, 300),
        PLACE(szSubjectKeyId, 7063, 100),
        PLACE(szPublicKey, 7163, 4096),
        PLACE(szAuthorityInfoAccess, 11259, 517),
        PLACE(szPolicyIDs, 11776, 100),
    };
#undef PLACE
    for (const auto& [field, offset, size, expectedOffset, expectedSize] : places) {
        EXPECT_EQ(offset, expectedOffset) << field;
        EXPECT_EQ(size, expectedSize) << field;
    }
    EXPECT_EQ(sizeof(CertInfo), 11876u);
}

TEST(CertInfo, OfAUserCertificate) {
    // Adds extensions for fields to be tested and a signature of known bytes. Its 256 bytes become
    // 512 hex digits, which just fill szSignature with the terminator.
    const Blob cert = draftOf("alice-sign.der")
                          .setExtension(Draft::kSubjectKeyId, unhex("0402 abcd"))
                          .setExtension(Draft::kIssuerAltName, unhex("3003 820161"))
                          .setExtension(Draft::kExtKeyUsage, unhex("3004 06022a03"))
                          .setExtension(Draft::kPolicyConstraints, unhex("3003 800101"))
                          .withSignature(Blob(256, 0xEE));
    // The call also prints the policy notice, and that output is part of what is checked.
    testing::internal::CaptureStdout();
    const auto [info, code] = Reading(cert);
    const std::string notice("시험용 인증서입니다"_cp949);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                StartsWith("VRPK_GetCertPolicy ppszExplicitText : " + notice));
    ASSERT_EQ(code, 0);

    // The issuer's alternative name appears as the hex of its raw value, while the key usage is
    // decoded: 2a is 1.2 and 03 is 3. The start of validity is in Korean time, nine hours ahead of
    // UTC.
    const std::pair<const char*, std::string> fields[] = {
        {info.szVersion, "V3"},
        {info.szSerial, "008a0001"},
        {info.szSignatureAlgId, "SHA256WithRSAEncryption"},
        {info.szIssuer, kCaDn},
        {info.szSubject, std::string(kAlice.dn)},
        {info.szSubjectPublicKeyAlgId, "RSAEncryption"},
        {info.szFrom, "2020.01.01 09:00:00"},
        {info.szTo, "2049.12.31 23:59:59"},
        {info.szSignature, std::string(512, 'e')},
        {info.szIssuerAltName, "3003820161"},
        {info.szKeyUsage, "digitalSignature,nonRepudiation"},
        {info.szExtKeyUsage, "1.2.3"},
        {info.szPolicy, kUserPolicy},
        {info.szCertpolicy, kUserPolicy},
        {info.szCertpolicyCPSuri, "http://ca.veltrim.example/cps.html"},
        {info.szCertpolicyExplicitText, notice},
        {info.szPolicyMapping, ""},
        {info.szBasicConstraint, ""},
        {info.szPolicyConstraint, "Required Explicit Policy Skip Certs=1"},
        {info.szDistributionPoints, std::string("FULLNAME=") + kCrlUrl},
        {info.szAuthorityKeyId, Reading(pkiFile("ca.der")).info.szSubjectKeyId},
        {info.szAuthorityCertIssuer, kRootDn},
        {info.szAuthorityCertSerialNumber, "1002"},
        {info.szSubjectKeyId, "abcd"},
        {info.szAuthorityInfoAccess,
         "Access Method = 1.3.6.1.5.5.7.48.1 Alternative Name = http://ocsp.veltrim.example:4612"},
        {info.szPolicyIDs, kUserPolicy},
    };
    for (const auto& [field, text] : fields) EXPECT_EQ(field, text);
    EXPECT_THAT(info.szSubjectAltName, HasSubstr(hex(blob("김하늘"))));
    // In the certificate the key follows a BIT STRING header with length 010f and no unused bits,
    // and a3 opens the extensions. Finding the text between the two shows that it holds the whole
    // key.
    EXPECT_THAT(hex(cert), HasSubstr("0382010f00" + std::string(info.szPublicKey) + "a3"));
}

// Twelve digits of Korean time lose the century where Korea has entered 2050 before UTC.
TEST(CertInfo, ShowsTheYearOfAnEndThatIsIn2050InKorea) {
    const Reading reading(pkiFile("into-2050.der"));
    ASSERT_EQ(reading.code, 0);
    EXPECT_STREQ(reading.info.szFrom, "2020.01.01 09:00:00");
    // Nine hours earlier, in UTC, this is still 20:00 on 31 December 2049.
    EXPECT_STREQ(reading.info.szTo, "2050.01.01 05:00:00");
}

TEST(CertInfo, ASelfIssuedCertificateNeedsNoExtensions) {
    const auto version1 = [](const std::string& file) {
        // Without a version field a certificate counts as version 1, which has no extensions.
        return Reading(draftOf(file).dropExtensions().set(Draft::kVersion, {}));
    };
    const Reading root = version1("root.der");
    EXPECT_EQ(root.code, 0);
    EXPECT_STREQ(root.info.szVersion, "V1");
    EXPECT_STREQ(root.info.szKeyUsage, "");

    const Reading ca = version1("ca.der");
    EXPECT_EQ(ca.code, VRPK_E_DECODING);
    // Fields read before the failure stay in the record, so a caller can find texts in it even
    // though the code is an error.
    EXPECT_STREQ(ca.info.szSubject, kCaDn);
    EXPECT_EQ(LastError().message, "ASN.1 Decoding Fail.");
    EXPECT_EQ(withoutLines(LastError().detail),
              "ASN.1 Decoding Fail.([VRCertificate])([VRAX_Certificate])");
}

TEST(CertInfo, OnlySomeUnreadableExtensionsFailTheCall) {
    const auto damaged = [](Draft::ExtensionId id) {
        // The NULL is valid DER, but not the type that these extensions hold.
        return Reading(draftOf("ca.der").setExtension(id, unhex("0500")));
    };
    for (const auto id : {Draft::kKeyUsage, Draft::kPolicies, Draft::kBasicConstraints,
                          Draft::kDistributionPoints}) {
        const Reading reading = damaged(id);
        EXPECT_EQ(reading.code, VRPK_E_DECODING) << id;
        // An unreadable extension of this group ends the reading before the subject key identifier
        // is filled in.
        EXPECT_STREQ(reading.info.szSubjectKeyId, "");
    }
    for (const auto id : {Draft::kExtKeyUsage, Draft::kAuthorityKeyId, Draft::kSubjectKeyId}) {
        const Reading reading = damaged(id);
        EXPECT_EQ(reading.code, 0) << id;
        // Here the reading goes on, and the other extensions are still shown.
        EXPECT_STREQ(reading.info.szBasicConstraint,
                     "Subject Type = CA Path Length Constraint = 0");
    }
}

TEST(CertInfo, CutsAfterAWholeCharacterByteOrIdentifier) {
    std::string name;
    // Each of these characters takes two bytes in CP949.
    for (int i = 0; i < 300; ++i) name += "가";
    std::vector<Blob> policies;
    for (uint8_t last = 10; last < 30; ++last) {
        // 83 1a is 3 * 128 + 26 = 410, and bd 84 3f is 999999, so the policies run from
        // 1.2.410.999999.1.10 to 1.2.410.999999.1.29.
        policies.push_back(tlv(0x30, {tlv(0x06, {unhex("2a831abd843f01"), {last}})}));
    }
    const auto list = [](int first, int last) {
        std::string text = "1.2.410.999999.1." + std::to_string(first);
        while (++first <= last) text += "|1.2.410.999999.1." + std::to_string(first);
        return text;
    };

    const auto [info, code] = Reading(draftOf("alice-sign.der")
                                          .set(Draft::kSerial, tlv(0x02, {Blob(30, 0x11)}))
                                          .set(Draft::kSubject, nameWith("x" + name))
                                          .setExtension(Draft::kPolicies, tlv(0x30, policies)));
    ASSERT_EQ(code, 0);
    // Thirty bytes give 60 digits. The field has room for 49 and the terminator, but 49 would
    // split a byte, so 48 remain.
    EXPECT_EQ(info.szSerial, std::string(48, '1'));
    // There is room for 511, but the last of them would be half a character.
    EXPECT_EQ(std::strlen(info.szSubject), 510u);
    // An identifier has 19 characters and a separator 1, so fifteen take 15 * 20 - 1 = 299 and
    // fill the field with its terminator. The field below holds five in 99, beginning with the
    // second policy.
    EXPECT_EQ(info.szPolicy, list(10, 24));
    EXPECT_EQ(info.szPolicyIDs, list(11, 15));
}

TEST(CertType, IsKeyManagementForKeyEnciphermentAlone) {
    const auto typeOf = [](const Blob& cert) {
        // A value that is neither type, so it shows whether the call wrote anything; on failure it
        // must be left alone.
        uint32_t type = 7;
        const int32_t code = VRGetCertType(cert.data(), lengthOf(cert), &type);
        EXPECT_EQ(code, type == 7 ? VRPK_E_DECODING : 0);
        return type;
    };
    // Both digitalSignature and keyEncipherment are set, and signing prevails.
    Draft both = draftOf("alice-km.der").setExtension(Draft::kKeyUsage, unhex("030205a0"));
    EXPECT_EQ(typeOf(pkiFile("alice-km.der")), VR_CERT_KEY_MANAGEMENT);
    EXPECT_EQ(typeOf(pkiFile("alice-sign.der")), VR_CERT_SIGNING);
    EXPECT_EQ(typeOf(both.withOldSignature()), VR_CERT_SIGNING);
    EXPECT_EQ(typeOf(blob("no certificate")), 7u);
}

TEST(CertFields, ComeWithoutTouchingTheLastError) {
    CertInfo info{};
    // Leaves a known last error, which the calls below must not replace, whether they succeed or
    // fail.
    EXPECT_EQ(VRGetCertInfo(nullptr, 0, &info), VR_E_INPUT);

    const Blob cert = pkiFile("bob-sign.der");
    TextOutput subject, issuer, notBefore, notAfter;
    EXPECT_EQ(VRGetCertSubjectDN(cert.data(), lengthOf(cert), &subject.data), 0);
    EXPECT_EQ(VRGetCertIssuerDN(cert.data(), lengthOf(cert), &issuer.data), 0);
    EXPECT_EQ(VRGetCertValidity(cert.data(), lengthOf(cert), &notBefore.data, &notAfter.data), 0);
    // The two failing calls reuse outputs that are already filled, and the earlier texts must
    // still be there afterwards.
    EXPECT_EQ(VRGetCertSubjectDN(nullptr, 0, &subject.data), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(VRGetCertIssuerDN(cert.data(), 9, &issuer.data), VRPK_E_DECODING);

    EXPECT_EQ(subject.text(), kBob.dn);
    EXPECT_EQ(issuer.text(), kCaDn);
    EXPECT_EQ(notBefore.text() + " " + notAfter.text(), "200101090000 491231235959");
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
}

TEST(CertFromLdap, IsEmptyForAKnownDirectoryAndFailsForAnother) {
    BytesOutput value;
    EXPECT_EQ(VRGetCertFromLdap("cn=x,o=Nobody,c=KR", VR_LDAP_CA_CERT, &value.data, &value.length),
              VR_E_INPUT);
    EXPECT_EQ(LastError().code, VR_E_INPUT);
    EXPECT_THAT(LastError().message, HasSubstr("O=NOBODY"));

    // Starts at 1 so that the 0 below is known to come from the call. An empty result still has a
    // pointer that is not null.
    value.length = 1;
    EXPECT_EQ(VRGetCertFromLdap("cn=x,o=CA1,c=KR", VR_LDAP_CA_CERT, &value.data, &value.length), 0);
    EXPECT_NE(value.data, nullptr);
    EXPECT_EQ(value.length, 0u);
}

}  // namespace
}  // namespace vrpki::test
