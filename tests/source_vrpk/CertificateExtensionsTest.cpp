#include "support/Draft.h"
#include "support/getters.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

using Case = std::pair<Blob, std::string>;

Draft root() {
    return draftOf("root.der");
}

Blob certWith(Draft::ExtensionId id, const Blob& value) {
    return root().setExtension(id, value).withOldSignature();
}

Blob sequence(const std::vector<Blob>& parts) {
    return tlv(0x30, parts);
}

Blob uri(std::string_view text) {
    return tlv(0x86, {blob(text)});
}

// Checks the answer of a getter, or of twins, to each value of an extension.
void expectAnswers(Draft::ExtensionId id, const std::vector<Case>& cases, auto*... getters) {
    for (const auto& [value, answer] : cases) {
        EXPECT_EQ(ask(getters..., certWith(id, value)), answer) << hex(value);
    }
}

TEST(ExtensionLookup, AnAbsentExtensionClearsTheOutputs) {
    const Blob cert = root().dropExtension(Draft::kSubjectKeyId).withOldSignature();
    char staleText[] = "stale";
    uint8_t staleByte = 0;
    char* issuer = staleText;
    uint8_t* bytes[] = {&staleByte, &staleByte};
    uint32_t lengths[] = {1, 1};
    EXPECT_EQ(
        VRPK_GetCertAuthorityKeyIdentifierFromCert(Context(), cert.data(), lengthOf(cert), &issuer,
                                                   &bytes[0], &lengths[0], &bytes[1], &lengths[1]),
        0u);
    EXPECT_EQ(issuer, nullptr);
    EXPECT_THAT(bytes, testing::Each(nullptr));
    EXPECT_THAT(lengths, testing::Each(0u));

    EXPECT_EQ(ask(VRPK_GetCertPolicy, cert), "NULL; NULL; NULL");
    EXPECT_EQ(ask(VRPK_GetCertSubjectAltName, cert), "NULL; NULL; NULL; NULL");
    for (const std::string& answer :
         {ask(VRPK_GetCertExtKeyUsage, cert), ask(VRPK_GetCertPolicyConstraints, cert),
          ask(VRPK_GetCertSubjectKeyIdentifier, cert), ask(VRPK_GetCertDistributionPoints, cert),
          ask(VRPK_GetCertAuthorityInformationAccess, cert), ask(VRPK_GetIssuerAltName, cert)}) {
        EXPECT_EQ(answer, "NULL");
    }
}

TEST(ExtensionLookup, EndsAtTheFirstMatch) {
    const Blob cert = root()
                          .addExtension(extension(Draft::kKeyUsage, unhex("03020520")))
                          .addExtension(unhex("3000"))
                          .withOldSignature();
    EXPECT_EQ(ask(VRPK_GetCertKeyUsage, cert), "keyCertSign,cRLSign");
    EXPECT_EQ(ask(VRPK_GetCertExtKeyUsage, cert), kUndecodable);
}

TEST(ExtensionLookup, TakesTwentyExtensionsAndTwentyPurposes) {
    const Blob filler = unhex("3009 0603551d10 04023000");
    const Blob purpose = unhex("06082b06010505070308");
    for (const auto& [count, answer] :
         {std::pair{20, "1.3.6.1.5.5.7.3.8"}, std::pair{21, kUndecodable}}) {
        const Blob purposes = sequence(std::vector<Blob>(count, purpose));
        EXPECT_EQ(ask(VRPK_GetCertExtKeyUsage, certWith(Draft::kExtKeyUsage, purposes)), answer);

        Draft draft = root().dropExtensions();
        for (int i = 1; i < count; ++i) draft.addExtension(filler);
        draft.addExtension(extension(Draft::kExtKeyUsage, sequence({purpose})));
        EXPECT_EQ(ask(VRPK_GetCertExtKeyUsage, draft.withOldSignature()), answer);
    }
}

TEST(ExtensionLookup, FewGettersTakeACertificateWithoutExtensions) {
    const Blob version3 = root().dropExtensions().withOldSignature();
    const Blob version1 = root().dropExtensions().set(Draft::kVersion, {}).withOldSignature();
    EXPECT_EQ(ask(VRPK_GetCertKeyUsage, VRPK_GetCertKeyUsageFromCert, version1), kUndecodable);
    EXPECT_EQ(ask(VRPK_GetCertBasicConstraints, version1), kUndecodable);
    EXPECT_EQ(ask(VRPK_GetCertBasicConstraintsFromCert, version3), kUndecodable);
    EXPECT_EQ(ask(VRPK_GetCertBasicConstraintsFromCert, version1), "NULL");
    EXPECT_EQ(ask(VRPK_GetSubjectAltName, VRPK_GetSubjectAltNameFromCert, version3), "NULL");
}

TEST(CertificateExtensions, KeyUsage) {
    expectAnswers(Draft::kKeyUsage,
                  {{unhex("030206c0"), "digitalSignature,nonRepudiation"},
                   {unhex("03020106"), "keyCertSign,cRLSign"},
                   {unhex("0303072080"), "keyEncipherment"},
                   {unhex("0500"), kUndecodable}},
                  VRPK_GetCertKeyUsage, VRPK_GetCertKeyUsageFromCert);

    const Case others[] = {{unhex("03020780"), "digitalSignature"},
                           {unhex("030205a0"), "digitalSignature,keyEncipherment"},
                           {unhex("030205e0"), " "},
                           {unhex("030100"), " "}};
    for (const auto& [value, text] : others) {
        const Blob cert = certWith(Draft::kKeyUsage, value);
        EXPECT_EQ(ask(VRPK_GetCertKeyUsage, cert), text);
        EXPECT_EQ(ask(VRPK_GetCertKeyUsageFromCert, cert), "1100010: Invalid KeyUsage Value.");
    }
}

TEST(CertificateExtensions, ExtKeyUsage) {
    expectAnswers(Draft::kExtKeyUsage,
                  {{unhex("3014 06082b06010505070308 06082b06010505070309"), "1.3.6.1.5.5.7.3.8"},
                   {unhex("3000"), kUndecodable}},
                  VRPK_GetCertExtKeyUsage, VRPK_GetCertExtKeyUsageFromCert);
}

TEST(CertificateExtensions, BasicConstraints) {
    expectAnswers(Draft::kBasicConstraints,
                  {{unhex("3000"), "Subject Type = End Entity \nPath Length Constraint = None"},
                   {unhex("3003 0101ff"), "Subject Type = CA "},
                   {unhex("3006 0101ff 020100"), "Subject Type = CA Path Length Constraint = 0"},
                   {unhex("3003 010100"), ""},
                   {unhex("3007 010100 02020100"), "Path Length Constraint = 256"},
                   {unhex("3003 020100"), kUndecodable}},
                  VRPK_GetCertBasicConstraints, VRPK_GetCertBasicConstraintsFromCert);
}

TEST(CertificateExtensions, PolicyConstraints) {
    expectAnswers(Draft::kPolicyConstraints,
                  {{unhex("3006 800102 810100"),
                    "Required Explicit Policy Skip Certs=2, Inhibit Policy Mapping Skip Certs=0"},
                   {unhex("3003 800107"), "Required Explicit Policy Skip Certs=7"},
                   {unhex("3003 820100"), "NULL"},
                   {unhex("3000"), "NULL"}},
                  VRPK_GetCertPolicyConstraints);

    const Blob second =
        root()
            .setExtension(Draft::kPolicyConstraints, unhex("3000"))
            .addExtension(extension(Draft::kPolicyConstraints, unhex("3003 810103")))
            .withOldSignature();
    EXPECT_EQ(ask(VRPK_GetCertPolicyConstraints, second), "Inhibit Policy Mapping Skip Certs=3");
}

TEST(CertificateExtensions, IdentityData) {
    // The double SHA-1 of Bob's identity number and R.
    EXPECT_EQ(ask(VRPK_GetCertSubjectAltName, pkiFile("bob-sign.der")),
              "1.2.410.200004.10.1.1; " + std::string(kBob.realName) +
                  "; 1.3.14.3.2.26; c305a60a7fffae7c28488a854c78e2380436800a");

    const Blob type = unhex("06032a0304");
    const auto otherName = [&](const Blob& value) { return tlv(0xA0, {type, tlv(0xA0, {value})}); };
    const Blob name = tlv(0x0C, {blob("Kim")});
    const Blob entry = sequence({type, sequence({sequence({type}), unhex("a003 0401ee")})});
    const auto identity = [&](const std::vector<Blob>& userInfo) {
        return sequence({otherName(sequence({name, sequence(userInfo)}))});
    };
    expectAnswers(Draft::kSubjectAltName,
                  {{identity({entry}), "1.2.3.4; Kim; 1.2.3.4; ee"},
                   {identity({entry, entry}), kUndecodable},
                   {identity({sequence({type, name})}), kUndecodable},
                   {sequence({otherName(sequence({name}))}), "1.2.3.4; Kim; NULL; NULL"},
                   {sequence({otherName(name)}), "1.2.3.4; Kim; NULL; NULL"},
                   {sequence({uri("x"), otherName(name)}), "1100011: SubjectAltName is invalid."},
                   {sequence({name}), kUndecodable}},
                  VRPK_GetCertSubjectAltName);
}

TEST(CertificateExtensions, AlternativeNamesAsDer) {
    const Blob cert = root()
                          .setExtension(Draft::kSubjectAltName, unhex("3003 820161"))
                          .setExtension(Draft::kIssuerAltName, unhex("3003 820162"))
                          .withOldSignature();
    EXPECT_EQ(ask(VRPK_GetSubjectAltName, VRPK_GetSubjectAltNameFromCert, cert), "3003820161");
    EXPECT_EQ(ask(VRPK_GetIssuerAltName, cert), "3003820162");
    EXPECT_EQ(ask(VRPK_GetSubjectAltNameFromCert, Bytes(cert).first(0)), "1: ");

    Context empty;
    EXPECT_EQ(ask(empty, VRPK_GetIssuerAltName), "1: ");
    EXPECT_EQ(withoutLines(empty.detail()), "([VRCertificate])");
}

TEST(CertificateExtensions, AuthorityKeyIdentifier) {
    const auto issuedBy = [](const Blob& name) {
        return sequence({unhex("8002 abcd"), tlv(0xA1, {name}), unhex("8202 0080")});
    };
    const Blob email = unhex("3014 3112 3010 06092a864886f70d010901 1603614062");
    expectAnswers(Draft::kAuthorityKeyId,
                  {{issuedBy(tlv(0xA4, {nameWith("가, 나")})),
                    std::string("cn=가, 나,ou=Test PKI,o=Veltrim,c=KR; abcd; 0080"_cp949)},
                   {issuedBy(tlv(0xA4, {email})), "; abcd; 0080"},
                   {issuedBy(tlv(0xA4, {nameWith("printable", 0x13)})), kUndecodable},
                   {issuedBy(uri("x")), "1100012: AuthorityKeyIdentifier is invalid."},
                   {unhex("3000"), kUndecodable}},
                  VRPK_GetCertAuthorityKeyIdentifier, VRPK_GetCertAuthorityKeyIdentifierFromCert);

    const Blob keyOnly = certWith(Draft::kAuthorityKeyId, unhex("3004 8002abcd"));
    EXPECT_EQ(ask(VRPK_GetCertAuthorityKeyIdentifier, keyOnly), "NULL; abcd; NULL");
    EXPECT_EQ(ask(VRPK_GetCertAuthorityKeyIdentifierFromCert, keyOnly), "NULL; abcd; ");
}

TEST(CertificateExtensions, SubjectKeyIdentifier) {
    expectAnswers(
        Draft::kSubjectKeyId,
        {{unhex("0402 00ff"), "00ff"}, {unhex("0400"), ""}, {unhex("0500"), kUndecodable}},
        VRPK_GetCertSubjectKeyIdentifier, VRPK_GetCertSubjectKeyIdentifierFromCert);
}

TEST(CertificateExtensions, DistributionPoints) {
    const auto named = [](const Blob& name) { return sequence({sequence({tlv(0xA0, {name})})}); };
    const std::string longUrl = "ldap://ldap.example/" + std::string(300, 'x');
    expectAnswers(Draft::kDistributionPoints,
                  {{sequence({distributionPoint("ldap://a"), distributionPoint("http://b")}),
                    "FULLNAME=http://b"},
                   {sequence({distributionPoint(longUrl)}), "FULLNAME=" + longUrl},
                   {named(tlv(0xA0, {unhex("820161"), uri("http://a"), uri("http://b")})),
                    "FULLNAME=http://a"},
                   {sequence({sequence({tlv(0xA0, {tlv(0xA0, {uri("a")})}), unhex("81020560")})}),
                    "FULLNAME=a"},
                   {named(unhex("a102 3000")), ""},
                   {sequence({sequence({tlv(0xA2, {uri("issuer")})})}), ""},
                   {named(unhex("a202 3000")), kUndecodable},
                   {sequence({sequence({})}), kUndecodable}},
                  VRPK_GetCertDistributionPoints, VRPK_GetCertDistributionPointsFromCert);
}

TEST(CertificateExtensions, AuthorityInformationAccess) {
    const auto access = [](const Blob& firstLocation) {
        const Blob entries = sequence({sequence({unhex("06082b06010505073002"), firstLocation}),
                                       sequence({unhex("06082b06010505073001"), uri("http://b")})});
        const Blob der = sequence({unhex("06082b06010505070101"), tlv(0x04, {entries})});
        return ask(VRPK_GetCertAuthorityInformationAccess,
                   VRPK_GetCertAuthorityInformationAccessFromCert,
                   root().addExtension(der).withOldSignature());
    };
    EXPECT_EQ(access(uri("http://a")),
              "Access Method = 1.3.6.1.5.5.7.48.2 Alternative Name = http://a");
    EXPECT_EQ(access(tlv(0xA4, {nameWith("CA")})), "Access Method = 1.3.6.1.5.5.7.48.2 ");
    EXPECT_EQ(access(unhex("0500")), kUndecodable);
}

Blob policy(std::string_view oidHex, const std::vector<Blob>& qualifiers = {}) {
    return sequence(
        {tlv(0x06, {unhex(oidHex)}), qualifiers.empty() ? Blob() : sequence(qualifiers)});
}

Blob cps(std::string_view text, uint8_t tag = 0x16) {
    return sequence({unhex("06082b06010505070201"), tlv(tag, {blob(text)})});
}

Blob notice(std::string_view text, uint8_t tag = 0x0C) {
    return sequence({unhex("06082b06010505070202"), sequence({tlv(tag, {blob(text)})})});
}

TEST(CertificateExtensions, Policies) {
    EXPECT_EQ(ask(VRPK_GetCertPolicy, pkiFile("alice-sign.der")),
              "1.2.410.999999.1.1; http://ca.veltrim.example/cps.html; 시험용 인증서입니다"_cp949);

    const std::string longUri = "http://" + std::string(100, 'x');
    const std::string badText = "1100005: Invalid DisplayText";
    const auto only = [](const Blob& qualifier) { return sequence({policy("2a01", {qualifier})}); };
    expectAnswers(Draft::kPolicies,
                  {{sequence({policy("2a01", {cps("first"), notice("kept", 0x16)}),
                              policy("2a02", {cps(longUri)}), policy("2a03")}),
                    "1.2.1|1.2.2|1.2.3; " + longUri + "; kept"},
                   {sequence({policy("2a831a868d2102", {cps("x"), notice("x")})}),
                    "1.2.410.100001.2; NULL; NULL"},
                   {only(sequence({unhex("06012a 0500")})), "1.2.1; NULL; NULL"},
                   {only(notice("two\r\nlines")), "1.2.1; NULL; two\r\nlines"},
                   {only(notice("\xC5\x4C\xB9\xBC", 0x1E)), std::string("1.2.1; NULL; 알림"_cp949)},
                   {unhex("3006 3004 06022a01 0d0a"), "1.2.1; NULL; NULL"},
                   {only(notice("visible", 0x1A)), badText},
                   {only(notice("", 0x30)), badText},
                   {only(cps("utf8", 0x0C)), kUndecodable},
                   {unhex("3002 0500"), kUndecodable}},
                  VRPK_GetCertPolicy, VRPK_GetCertPolicyFromCert);
}

}  // namespace
}  // namespace vrpki::test
