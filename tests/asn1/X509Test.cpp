#include <gtest/gtest.h>

#include <map>

#include "asn1/oids.h"
#include "asn1/strings.h"
#include "asn1/types/certificate.h"
#include "asn1/types/distribution.h"
#include "asn1/types/extensions.h"
#include "asn1/types/pkcs1.h"
#include "asn1/types/policies.h"
#include "support/octets.h"
#include "support/testPki.h"

// The values expected of the files are those that `openssl x509 -text` and `openssl crl -text`
// print.
namespace vrpki::test {
namespace {

template <class Type>
Type decoded(const OctetArray& der) {
    return decodeAs<Type>(der).value();
}

std::string commonNameOf(const OctetArray& der) {
    const auto name = decoded<Name>(der);
    const auto last = decoded<RelativeDistinguishedName>(name.getElement(name.getCount() - 1));
    const auto attribute = decoded<AttributeTypeAndValue>(last.getElement(0));
    EXPECT_EQ(attribute.getType(), oid::kCommonName);
    return decoded<asnUTF8String>(attribute.getValue()).getStringValue();
}

std::map<std::string, Extension, std::less<>> extensionsOf(const OctetArray& der) {
    std::map<std::string, Extension, std::less<>> byId;
    for (const OctetArray& element : Extensions(der)) {
        const auto extension = decoded<Extension>(element);
        byId[extension.getExtnID()] = extension;
    }
    return byId;
}

template <class Type>
Type extension(const OctetArray& extensions, oid::Text id) {
    return decoded<Type>(extensionsOf(extensions).at(std::string(id)).getExtnValue());
}

std::string uriOf(const OctetArray& distributionPointName) {
    return std::string(
        contentOf(decoded<DistributionPointName>(distributionPointName).getValue()).text());
}

struct RealCertificate : testing::Test {
    Certificate certificate = decoded<Certificate>(OctetArray(pkiFile("alice-sign.der")));
    TBSCertificate tbs = decoded<TBSCertificate>(certificate.getTbsCertificate());
    OctetArray extensions = tbs.getExtensions();
};

TEST_F(RealCertificate, HasItsFields) {
    EXPECT_EQ(tbs.getVersion(), 2u);
    EXPECT_EQ(tbs.getSerialNumber(), octets("00 8a 00 01"));
    EXPECT_EQ(certificate.getSignatureAlgorithm(), oid::kSha256WithRsa);
    EXPECT_EQ(certificate.getSignatureValue().size(), 256u);
    EXPECT_EQ(commonNameOf(tbs.getIssuer()), "VeltrimTestCA");
    EXPECT_EQ(commonNameOf(tbs.getSubject()), "김하늘(alice)");
    EXPECT_EQ(decoded<Time>(Validity(tbs.getValidity()).getNotAfter()).getTime(), "491231235959");

    const RSAPublicKey key(certificate.getSubjectPublicKey());
    EXPECT_EQ(key.getModulus(), RSAPrivateKey(OctetArray(pkiFile("alice-sign.rsa"))).getModulus());
    EXPECT_EQ(key.getPublicExponent(), octets("01 00 01"));
    EXPECT_EQ(key.encode(), certificate.getSubjectPublicKey());
}

TEST_F(RealCertificate, HasItsKeyExtensions) {
    EXPECT_TRUE(extensionsOf(extensions).find(oid::kKeyUsage)->second.getCritical());
    EXPECT_FALSE(extensionsOf(extensions).find(oid::kSubjectAltName)->second.getCritical());
    EXPECT_EQ(extension<KeyUsage>(extensions, oid::kKeyUsage).getUsageKind(),
              KeyUsage::Kind::kSignatureAndNonRepudiation);

    const auto authority =
        extension<AuthorityKeyIdentifier>(extensions, oid::kAuthorityKeyIdentifier);
    EXPECT_EQ(hex(authority.getKeyIdentifier()), "bfb6883240606aa99803655c9b2efe8fcdbd9f97");
    EXPECT_EQ(authority.getAuthorityCertSerialNumber(), octets("10 02"));
    const OctetArray issuer =
        decoded<GeneralNames>(authority.getAuthorityCertIssuer()).getElement(0);
    EXPECT_EQ(commonNameOf(decoded<GeneralName>(issuer).getValue()), "VeltrimTestRoot");

    const OctetArray other =
        extension<SubjectAltName>(extensions, oid::kSubjectAltName).getElement(0);
    EXPECT_EQ(decoded<OtherName>(decoded<GeneralName>(other).getValue()).getTypeId(),
              "1.2.410.200004.10.1.1");
}

TEST_F(RealCertificate, HasItsPolicyAndLocations) {
    const auto policy = decoded<PolicyInformation>(
        extension<certificatePolicies>(extensions, oid::kCertificatePolicies).getElement(0));
    EXPECT_EQ(policy.getPolicyIdentifier(), kUserPolicy);
    const auto cps = decoded<PolicyQualifierInfo>(
        decoded<PolicyQualifierInfos>(policy.getPolicyQualifiers()).getElement(0));
    EXPECT_EQ(contentOf(cps.getQualifier()).text(), "http://ca.veltrim.example/cps.html");

    const auto point = decoded<DistributionPoint>(
        extension<CRLDistributionPoints>(extensions, oid::kCrlDistributionPoints).getElement(0));
    EXPECT_EQ(uriOf(point.getDistributionPoint()), kCrlUrl);

    const auto access = decoded<AccessDescription>(
        extension<AuthorityInfoAccessSyntax>(extensions, oid::kAuthorityInfoAccess).getElement(0));
    EXPECT_EQ(contentOf(access.getAccessLocation()).text(), "http://ocsp.veltrim.example:4612");
}

TEST(RealCrl, HasItsFields) {
    const auto crl = decoded<CertificateList>(OctetArray(pkiFile("ca.crl")));
    const auto tbs = decoded<TBSCertList>(crl.getTbsCertList());
    EXPECT_EQ(tbs.getVersion(), 1u);
    EXPECT_EQ(commonNameOf(tbs.getIssuer()), "VeltrimTestCA");
    EXPECT_EQ(decoded<Time>(tbs.getThisUpdate()).getTime(), "240101090000");
    EXPECT_EQ(decoded<Time>(tbs.getNextUpdate()).getTime(), "491231235959");

    const OctetArray entry = decoded<asnSequence>(tbs.getRevokedCertificates()).getElement(1);
    EXPECT_EQ(decoded<asnSequence>(entry).getElement(0), octets("02 03 0c 00 03"));
    const auto point =
        extension<issuingDistributionPoint>(tbs.getCrlExtensions(), oid::kIssuingDistributionPoint);
    EXPECT_EQ(uriOf(point.getDistributionPoint()), kCrlUrl);
    EXPECT_FALSE(point.getIndirectCRL());
}

TEST(TBSCertificate, ReadsItsOptionalFields) {
    const std::string required = "02 01 07  30 03 06 01 2a  30 00  30 00  30 00  30 00 ";
    const auto first = decoded<TBSCertificate>(sequenceOf(required));
    EXPECT_EQ(first.getVersion(), 0u);
    EXPECT_EQ(first.getSerialNumber(), octets("07"));
    EXPECT_FALSE(first.hasExtensions());

    const auto third = decoded<TBSCertificate>(
        sequenceOf("A0 03 02 01 02 " + required + "82 02 00 55  A3 02 30 00"));
    EXPECT_FALSE(third.hasIssuerUniqueID());
    EXPECT_EQ(third.getSubjectUniqueID(), octets("03 02 00 55"));
    EXPECT_EQ(third.getExtensions(), octets("30 00"));

    EXPECT_FALSE(decodeAs<TBSCertificate>(sequenceOf(required.substr(0, required.size() - 6))));
    EXPECT_FALSE(decodeAs<TBSCertificate>(sequenceOf(required + "A3 00")));
}

TEST(TBSCertList, ReadsItsOptionalFields) {
    const std::string required = "30 03 06 01 2a  30 00  17 00  17 00 ";
    const auto bare = decoded<TBSCertList>(sequenceOf(required));
    EXPECT_EQ(bare.getVersion(), 0u);
    EXPECT_FALSE(bare.hasRevokedCertificates());

    const auto empty = decoded<TBSCertList>(sequenceOf(required + "A0 04 30 02 05 00"));
    EXPECT_FALSE(empty.hasRevokedCertificates());
    EXPECT_EQ(empty.getCrlExtensions(), octets("30 02 05 00"));
}

TEST(TBSCertList, TakesNextUpdateOnlyWhereATimeStands) {
    const std::string head = "02 01 01  30 03 06 01 2a  30 00  17 00 ";
    const auto without = decoded<TBSCertList>(sequenceOf(head + "30 02 30 00  A0 02 30 00"));
    EXPECT_TRUE(without.getNextUpdate().empty());
    EXPECT_EQ(without.getRevokedCertificates(), octets("30 02 30 00"));
    EXPECT_EQ(without.getCrlExtensions(), octets("30 00"));

    const auto general = decoded<TBSCertList>(sequenceOf(head + "18 00  30 00"));
    EXPECT_EQ(general.getNextUpdate(), octets("18 00"));
    EXPECT_EQ(general.getRevokedCertificates(), octets("30 00"));
    EXPECT_TRUE(decoded<TBSCertList>(sequenceOf(head)).getNextUpdate().empty());
}

TEST(GeneralName, ConvertsEachAlternativeBothWays) {
    const std::pair<const char*, const char*> byNumber[] = {
        {"A0 02 05 00", "30 02 05 00"},
        {"81 01 61", "16 01 61"},
        {"82 01 61", "16 01 61"},
        {"A3 02 05 00", "30 02 05 00"},
        {"A4 04 30 02 05 00", "30 02 05 00"},
        {"A5 02 05 00", "30 02 05 00"},
        {"86 01 61", "16 01 61"},
        {"87 01 7f", "04 01 7f"},
        {"88 01 2a", "06 01 2a"},
    };
    for (int kind = 1; const auto& [tagged, universal] : byNumber) {
        const auto name = decoded<GeneralName>(octets(tagged));
        EXPECT_EQ(static_cast<int>(name.getChoice()), kind++);
        EXPECT_EQ(name.getValue(), octets(universal));
        EXPECT_EQ(name.encode(), octets(tagged));
    }
    for (const char* other : {"", "0C 01 41", "89 01 41", "81 02 41"}) {
        EXPECT_FALSE(decodeAs<GeneralName>(octets(other))) << other;
    }
}

TEST(Constraints, TellAbsentFromZero) {
    EXPECT_EQ(BasicConstraints().decode(octets("30 00")), kAsnEmptySequence);
    EXPECT_EQ(BasicConstraints().decode(octets("30 03 02 01 00")), kDecodeFailed);
    EXPECT_FALSE(decoded<BasicConstraints>(octets("30 03 01 01 FF")).hasPathLenConstraint());
    const auto limited = decoded<BasicConstraints>(octets("30 06 01 01 FF 02 01 00"));
    EXPECT_TRUE(limited.getCA() && limited.hasPathLenConstraint());

    const auto policy = decoded<PolicyConstraints>(octets("30 03 81 01 00"));
    EXPECT_EQ(policy.getRequireExplicitPolicy(), PolicyConstraints::kAbsent);
    EXPECT_EQ(policy.getInhibitPolicyMapping(), 0);

    EXPECT_TRUE(decoded<issuingDistributionPoint>(octets("30 03 84 01 FF")).getIndirectCRL());
}

TEST(KeyUsage, IsClassifiedByItsFirstByte) {
    const std::pair<const char*, int> cases[] = {
        {"03 02 01 06", 2}, {"03 02 05 20", 3}, {"03 03 07 80 80", 4},
        {"03 02 05 A0", 5}, {"03 02 02 04", 6}, {"03 01 00", 6},
    };
    for (const auto& [encoding, kind] : cases) {
        EXPECT_EQ(static_cast<int>(decoded<KeyUsage>(octets(encoding)).getUsageKind()), kind);
    }
}

TEST(ReasonFlags, EncodesOneNamedBit) {
    ReasonFlags flags;
    flags.setReason(1);
    EXPECT_EQ(flags.encode(), octets("03 02 06 40"));
    flags.setReason(8);
    flags.setReason(9);
    EXPECT_EQ(flags.encode(), octets("03 03 07 00 80"));
}

TEST(UserNotice, KeepsOnlyTheTextsThatItCanShow) {
    const auto both = decoded<UserNotice>(octets("30 05 30 00 0C 01 61"));
    EXPECT_TRUE(both.hasNoticeRef());
    EXPECT_EQ(both.getExplicitText(), octets("0C 01 61"));
    EXPECT_FALSE(decoded<UserNotice>(octets("30 03 1A 01 61")).hasExplicitText());
    EXPECT_FALSE(decodeAs<UserNotice>(octets("30 00")));
}

}  // namespace
}  // namespace vrpki::test
