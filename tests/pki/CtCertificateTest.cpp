#include "pki/CtCertificate.h"

#include "pki/signing.h"

namespace vrpki::test {
namespace {

constexpr auto kStrict = CtCertificate::verifyCertificateStrict;
constexpr auto kLenient = CtCertificate::verifyCertificateLenient;

// Alice under her CA, until a test changes something.
struct Link {
    int check(decltype(kStrict) verify) const {
        return static_cast<int>(verify(DecodedCertificate(certificate), CertificateTypeCode{type},
                                       DecodedCertificate(issuer), CertificateTypeCode{issuerType},
                                       time));
    }

    OctetArray certificate = pkiOctets("alice-sign.der");
    int type = 1;
    OctetArray issuer = pkiOctets("ca.der");
    int issuerType = 2;
    const char* time = "260101000000";
};

struct Case {
    const char* what;
    Link link;
    int strict;
    int lenient = strict;
};

void expectResults(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(c.link.check(kStrict), c.strict) << c.what;
        EXPECT_EQ(c.link.check(kLenient), c.lenient) << c.what;
    }
}

Link aliceWith(Draft::ExtensionId id, const Blob& value, int type = 1, int issuerType = 2) {
    return {.certificate = signedWith(draftOf("alice-sign.der").setExtension(id, value)),
            .type = type,
            .issuerType = issuerType};
}

Link underRoot(const Draft& draft, int type) {
    return {signedWith(draft, "root.rsa"), type, pkiOctets("root.der"), 3};
}

TEST(CtCertificate, PairsTheTypes) {
    expectResults({
        {"user", {}, 0},
        {"user signed with SHA-1", {pkiOctets("bob-km.der")}, 0},
        {"CA", underRoot(draftOf("ca.der"), 2), 0},
        {"root", underRoot(draftOf("root.der"), 3), 0},
        {"user under a root, before decoding", {.certificate = {}, .issuerType = 3}, -60101},
        {"CA under a CA", {.type = 2}, -60101},
        {"time stamper under a CA", {.type = 6}, -60101},
        {"type 7 under anything",
         {.certificate = pkiOctets("bob-km.der"), .type = 7, .issuerType = 3},
         0},
        {"unknown type", {.type = 8}, -60109, 0},
    });
}

TEST(CtCertificate, NamesWhatDoesNotDecode) {
    const Draft alice = draftOf("alice-sign.der");
    const Blob null = unhex("0500");
    expectResults({
        {"certificate", {octets("3000")}, -60102},
        {"issuer", {.issuer = {}}, -60102},
        {"tbs", {signedWith(Draft(alice).set(Draft::kAlgorithm, null))}, -60103},
        {"issuer's tbs",
         {.issuer = unsignedCopy(draftOf("ca.der").set(Draft::kAlgorithm, null))},
         -60113,
         -60112},
        {"extension", {signedWith(Draft(alice).addExtension(unhex("30020500")))}, -60113},
        {"extension after a wrong one",
         {signedWith(Draft(alice)
                         .setExtension(Draft::kSubjectKeyId, unhex("040100"))
                         .addExtension(unhex("30020500")))},
         -60113},
        {"issuer's extension",
         {.issuer = unsignedCopy(draftOf("ca.der").addExtension(unhex("30020500")))},
         -60113},
    });
}

TEST(CtCertificate, OnlyTheLenientCheckTakesOldVersions) {
    const auto version1 = [](const char* file) {
        return draftOf(file).set(Draft::kVersion, {}).dropExtensions();
    };
    const OctetArray oldCa = unsignedCopy(version1("ca.der"));
    Link wrongKeyId = aliceWith(Draft::kSubjectKeyId, unhex("040100"));
    wrongKeyId.issuer = oldCa;
    expectResults({
        {"version 1", {signedWith(version1("alice-sign.der"))}, -60104, 0},
        {"bare version 3",
         {signedWith(draftOf("alice-sign.der").dropExtensions())},
         -60106,
         -60113},
        {"no extension counts under an old issuer", wrongKeyId, -60113, 0},
        {"but the signature does",
         {.certificate = pkiOctets("ca.der"), .issuer = oldCa},
         -60113,
         -60112},
    });
}

TEST(CtCertificate, ValidityIncludesItsStartButNotItsEnd) {
    const OctetArray expired = pkiOctets("expired.der");
    const auto valid = [](const char* file, const char* notAfter) {
        return signedWith(draftOf(file).setValidity("200101000000", notAfter));
    };
    expectResults({
        {"before", {.certificate = expired, .time = "200101085959"}, -60105},
        {"start", {.certificate = expired, .time = "200101090000"}, 0},
        {"last second", {.certificate = expired, .time = "20210101085959"}, 0},
        {"end", {.certificate = expired, .time = "210101090000"}, -60105},
        {"an end in 2050, Korean time", {valid("alice-sign.der", "491231235959")}, 0},
        {"an end in 1999", {valid("alice-sign.der", "990101000000")}, -60105},
        {"an end in month 13", {valid("alice-sign.der", "491301000000")}, -60105},
        {"GeneralizedTime", {valid("alice-sign.der", "20490101000000")}, -60105},
        {"an expired issuer", {.issuer = valid("ca.der", "210101000000")}, 0},
    });
}

TEST(CtCertificate, KeyIdentifiersMustNameTheKeys) {
    const auto digestOfKey = [](const char* file) {
        return blob(
            digestOf(CryptoAlgorithmId::kSha1, *DecodedCertificate(pkiOctets(file)).publicKey()));
    };
    const Blob keyId = tlv(0x80, {digestOfKey("ca.der")});
    const Blob root = tlv(0xA1, {tlv(0xA4, {nameWith("VeltrimTestRoot")})});
    const Blob stranger = tlv(0xA1, {tlv(0xA4, {nameWith("Stranger")})});
    const auto authority = [](const std::vector<Blob>& fields) {
        return aliceWith(Draft::kAuthorityKeyId, tlv(0x30, fields));
    };
    const auto subject = [&](size_t size) {
        Blob identifier = digestOfKey("alice-sign.der");
        identifier.resize(size);
        return aliceWith(Draft::kSubjectKeyId, tlv(0x04, {identifier}));
    };
    const Blob wrong = unhex("3003 800100");
    expectResults({
        {"whole", authority({keyId, root, unhex("82021002")}), 0},
        {"a serial without a name is passed over", authority({keyId, unhex("820109")}), 0},
        {"another key", authority({tlv(0x80, {digestOfKey("root.der")})}), -60107},
        {"no key", authority({root}), -60107},
        {"another name", authority({keyId, stranger}), -60107},
        {"another serial", authority({keyId, root, unhex("82021003")}), -60107},
        {"of a CA", underRoot(draftOf("ca.der").setExtension(Draft::kAuthorityKeyId, wrong), 2),
         -60107, 0},
        {"of a root", underRoot(draftOf("root.der").setExtension(Draft::kAuthorityKeyId, wrong), 3),
         0},
        {"subject's, cut short", subject(8), 0},
        {"subject's, too long", subject(21), -60108},
        {"subject's, wrong", aliceWith(Draft::kSubjectKeyId, unhex("04020000")), -60108},
    });
}

TEST(CtCertificate, OnlyTheStrictCheckHoldsKeyUsageToTheType) {
    const OctetArray signingCa =
        unsignedCopy(draftOf("ca.der").setExtension(Draft::kKeyUsage, unhex("03020186")));
    const Draft usageFirst = draftOf("alice-sign.der")
                                 .dropExtension(Draft::kAuthorityKeyId)
                                 .setExtension(Draft::kKeyUsage, unhex("030100"))
                                 .setExtension(Draft::kAuthorityKeyId, unhex("3003 800100"));
    expectResults({
        {"any for type 1", aliceWith(Draft::kKeyUsage, unhex("03020106")), 0},
        {"type 4", {.type = 4, .issuerType = 3}, 0},
        {"type 5", aliceWith(Draft::kKeyUsage, unhex("030205a0"), 5), 0},
        {"wrong for type 2", {.type = 2, .issuerType = 3}, -60109, 0},
        {"wrong for type 5", {.type = 5}, -60109, 0},
        {"wrong for type 6", aliceWith(Draft::kKeyUsage, unhex("030205a0"), 6, 3), -60109, 0},
        {"wrong for type 7", {.type = 7}, -60109, 0},
        {"the first extension at fault decides", {signedWith(usageFirst)}, -60109, -60107},
        {"the issuer's", {.issuer = signingCa}, -60110, 0},
        {"the issuer's counts only beside the certificate's",
         {.certificate = signedWith(draftOf("alice-sign.der").dropExtension(Draft::kKeyUsage)),
          .issuer = signingCa},
         0},
    });
}

TEST(CtCertificate, BasicConstraintsMustFitTheKindOfCa) {
    const auto ca = [](int type, const char* value) {
        return underRoot(draftOf("ca.der").setExtension(Draft::kBasicConstraints, unhex(value)),
                         type);
    };
    expectResults({
        {"no limit", ca(2, "3003 0101ff"), 0},
        {"a CA that may sign CAs", ca(2, "3006 0101ff 020101"), -60111},
        {"no CA", ca(2, "3003 010100"), -60111},
        {"no CA by default", ca(3, "3000"), -60111},
        {"a root's limit", ca(3, "3006 0101ff 020105"), 0},
        {"a negative limit", ca(3, "3009 0101ff 020480000000"), -60111},
    });
}

TEST(CtCertificate, TheSignatureMustBeTheIssuersOverTheseBytes) {
    const Draft alice = draftOf("alice-sign.der").dropExtension(Draft::kAuthorityKeyId);
    Blob padded = digestInfoOf(alice);
    padded[1] += 2;
    padded.insert(padded.end(), {0x05, 0x00});
    const SignatureHash longer{CryptoAlgorithmId::kSha256, "2.16.840.1.101.3.4.2.1.1", {}};
    expectResults({
        {"changed", {unsignedCopy(alice)}, -60112},
        {"another key", {signedWith(alice, "root.rsa")}, -60112},
        {"MD5", {withSignedBlock(alice, "ca.rsa", digestInfoOf(alice, hashes::kMd5))}, -60112},
        {"spare bytes", {withSignedBlock(alice, "ca.rsa", padded)}, -60112},
        {"nothing signed", {OctetArray(alice.withSignature(blob(signNothing("ca.rsa"))))}, -60112},
        {"an identifier that goes on",
         {withSignedBlock(alice, "ca.rsa", digestInfoOf(alice, longer))},
         -60112},
        {"1,536 bits",
         {.certificate = signedWith(alice),
          .issuer = unsignedCopy(draftOf("ca.der").set(Draft::kPublicKeyInfo, oddSizedKeyInfo()))},
         -60112},
    });
}

TEST(CtCertificate, ACaMustShowThatItIsOne) {
    const auto isCa = [](std::string_view constraints, std::string_view usage) {
        Draft draft = draftOf("ca.der")
                          .dropExtension(Draft::kBasicConstraints)
                          .dropExtension(Draft::kKeyUsage);
        if (!constraints.empty()) draft.setExtension(Draft::kBasicConstraints, unhex(constraints));
        if (!usage.empty()) draft.setExtension(Draft::kKeyUsage, unhex(usage));
        return CtCertificate::isCertificationAuthority(DecodedCertificate(unsignedCopy(draft)));
    };
    EXPECT_TRUE(isCa("30030101ff", ""));
    EXPECT_TRUE(isCa("", "03020284"));
    EXPECT_FALSE(isCa("", ""));
    EXPECT_FALSE(isCa("3000", "03020106"));
    EXPECT_FALSE(isCa("3003010100", "03020106"));
    EXPECT_FALSE(isCa("30030101ff", "03020102"));
    EXPECT_FALSE(isCa("30030101ff", "0500"));
    EXPECT_FALSE(isCa("30030101ff00", ""));
    EXPECT_FALSE(isCa("30030101ff00", "03020106"));
    EXPECT_FALSE(isCa("", "0302020400"));
}

}  // namespace
}  // namespace vrpki::test
