/*
 * Has openssl make a self-signed certificate from the configuration below and compares what the
 * library's getters say of it with openssl's own output or with literals. The fixture makes a new
 * certificate for each test, so serial and dates are asked of openssl and never written down. The
 * ask helper joins the several outputs of a getter with "; ", which is the form of the expected
 * strings.
 */
#include "interop/openssl.h"
#include "support/Draft.h"
#include "support/getters.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

// The literals in the tests repeat these values, so a change here needs one there. Several values
// are chosen to be awkward: a comma inside O, an ldap address before the http one, two extended
// usages, and the number 200, which DER must write as 00 C8 to keep it positive.
constexpr std::string_view kConfiguration = R"(
[req]
prompt = no
utf8 = yes
string_mask = utf8only
distinguished_name = name
x509_extensions = extensions
[name]
C = KR
O = 벨트림, 주식회사
OU = 똠방각하
CN = 홍길동
[extensions]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always, issuer:always
keyUsage = critical, keyCertSign, cRLSign
extendedKeyUsage = timeStamping, OCSPSigning
basicConstraints = critical, CA:TRUE, pathlen:3
policyConstraints = requireExplicitPolicy:1, inhibitPolicyMapping:200
certificatePolicies = 1.2.3.4, @policy
subjectAltName = otherName:1.2.410.200004.10.1.1;SEQUENCE:identity
crlDistributionPoints = URI:ldap://ldap.example/crl, URI:http://crl.example/ca.crl
authorityInfoAccess = OCSP;URI:http://ocsp.example
[policy]
policyIdentifier = 1.2.3.5
CPS.1 = http://ca.example/a/path/that/is/well/beyond/fifty/characters/cps.html
userNotice.1 = @notice
[notice]
explicitText = UTF8:알림
[identity]
realName = FORMAT:UTF8,UTF8:홍길동
)";

// A certificate that openssl has just made, and what openssl says of it.
class CertificateInterop : public testing::Test {
protected:
    CertificateInterop() {
        // The req command reads both files, so they come first. The certificate is then written
        // back as "cert", the name that the later x509 calls read.
        openssl_.write("config", kConfiguration);
        openssl_.write("key", pkiFile("carol.rsa"));
        cert_ = openssl_.run("req -x509 -config config -key key -days 400 -outform DER");
        openssl_.write("cert", cert_);
    }

    // The word that ends the output of an option of `openssl x509`, as lower case without colons.
    std::string hexField(const std::string& option) const {
        std::string text(asText(openssl_.run("x509 -in cert -noout " + option)));
        // Cuts up to the last '=' or space: "serial=4F0A" leaves "4F0A", and an indented "AB:CD"
        // loses its indent. If neither is found, npos + 1 is 0 and nothing is cut. The trip
        // through unhex and hex then settles the letter case.
        text.erase(0, text.find_last_of("= ") + 1);
        std::erase_if(text, [](char c) { return c == ':' || c == '\n'; });
        return hex(unhex(text));
    }

    // In the form of the library: twelve digits of Korean time.
    std::string timeField(const std::string& option) const {
        const std::string line(
            asText(openssl_.run("x509 -in cert -noout -dateopt iso_8601 " + option)));
        std::tm fields{};
        strptime(line.c_str() + line.find('=') + 1, "%F %T", &fields);
        // The hour may now pass 23. timegm is called for its side effect of normalising the
        // fields, not for its result: 20 becomes 29, and then 05 on the next day.
        fields.tm_hour += 9;
        timegm(&fields);
        char digits[13];
        // The array holds twelve digits and the closing zero; strftime returns 12, which becomes
        // the string's length.
        return {digits, std::strftime(digits, sizeof digits, "%y%m%d%H%M%S", &fields)};
    }

    const OpenSsl openssl_;
    Blob cert_;
};

TEST_F(CertificateInterop, Fields) {
    // The optional 00 is the sign byte that DER puts before a serial whose top bit is set; openssl
    // does not print it.
    EXPECT_THAT(ask(VRPK_GetCertSerial, cert_),
                testing::MatchesRegex("(00)?" + hexField("-serial")));
    EXPECT_EQ(ask(VRPK_GetCertValidity, cert_),
              timeField("-startdate") + "; " + timeField("-enddate"));
    EXPECT_EQ(ask(VRPK_GetCertPublicKeyInfo, cert_),
              "RSAEncryption; " + hex(openssl_.run("rsa -in key -RSAPublicKey_out -outform DER")));

    // PKCS #1 v1.5 signatures are deterministic, so openssl signing the same bytes with the same
    // key must give the certificate's signature exactly.
    openssl_.write("signed", Draft(cert_).toBeSigned());
    EXPECT_EQ(ask(VRPK_GetCertSignatureAlgorithm, cert_), "SHA256WithRSAEncryption");
    EXPECT_EQ(ask(VRPK_GetCertSignature, cert_),
              hex(openssl_.run("dgst -sha256 -sign key signed")));
}

TEST_F(CertificateInterop, NamesAndKeyIdentifiers) {
    // 똠 is one of the syllables that only the extension of CP949 has.
    const std::string dn = std::string("cn=홍길동,ou="_cp949) + "\x8c\x63" +
                           std::string("방각하,o=벨트림, 주식회사,c=KR"_cp949);
    const std::string keyId = hexField("-ext subjectKeyIdentifier");
    EXPECT_EQ(ask(VRPK_GetCertSubjectDn, cert_), dn);
    EXPECT_EQ(ask(VRPK_GetCertSubjectKeyIdentifier, cert_), keyId);
    // The certificate is self-signed, so its issuer's name, key identifier and serial are its own.
    EXPECT_EQ(ask(VRPK_GetCertAuthorityKeyIdentifier, cert_),
              dn + "; " + keyId + "; " + ask(VRPK_GetCertSerial, cert_));
    EXPECT_EQ(ask(VRPK_GetCertSubjectAltName, cert_),
              "1.2.410.200004.10.1.1; 홍길동; NULL; NULL"_cp949);
}

TEST_F(CertificateInterop, Extensions) {
    EXPECT_EQ(ask(VRPK_GetCertKeyUsage, cert_), "keyCertSign,cRLSign");
    // Two usages are configured, but only the first, timeStamping, is returned.
    EXPECT_EQ(ask(VRPK_GetCertExtKeyUsage, cert_), "1.3.6.1.5.5.7.3.8");
    EXPECT_EQ(ask(VRPK_GetCertBasicConstraints, cert_),
              "Subject Type = CA Path Length Constraint = 3");
    EXPECT_EQ(ask(VRPK_GetCertPolicyConstraints, cert_),
              "Required Explicit Policy Skip Certs=1, Inhibit Policy Mapping Skip Certs=200");
    // Both policy identifiers are listed, joined by '|'; the address and the notice come from the
    // second, as the first has no qualifiers.
    EXPECT_EQ(ask(VRPK_GetCertPolicy, cert_),
              "1.2.3.4|1.2.3.5; "
              "http://ca.example/a/path/that/is/well/beyond/fifty/characters/cps.html; 알림"_cp949);
    // The ldap address comes first in the certificate, yet only the http one is expected.
    EXPECT_EQ(ask(VRPK_GetCertDistributionPoints, cert_), "FULLNAME=http://crl.example/ca.crl");
    EXPECT_EQ(ask(VRPK_GetCertAuthorityInformationAccess, cert_),
              "Access Method = 1.3.6.1.5.5.7.48.1 Alternative Name = http://ocsp.example");
}

}  // namespace
}  // namespace vrpki::test
