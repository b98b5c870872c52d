/*
 * Checks whether a CRL is accepted as proof about a certificate, and what is reported when it
 * lists that certificate. A Check holds the CRL, the certificate, the CA and the time, with
 * defaults that give 0, and a test replaces only what it is about. Altered CRLs are mostly signed
 * again, so that the changed field and not a broken signature decides the result. run() returns 0
 * for a certificate that is not listed, the reason or -1 for a revoked one, and in most other
 * cases a code of its own for the obstacle.
 */
#include "pki/CtCertificateList.h"

#include "pki/signing.h"

namespace vrpki::test {
namespace {

// No test expects this as a reason, so finding it afterwards means that the handler wrote none.
constexpr int kUnwritten = 99;
// The leading zero byte belongs to the encoding: 8a has its top bit set, and without the zero the
// INTEGER would be negative.
constexpr const char* kAliceSerial = "008a0001";

// An aggregate whose order of fields matters: a list such as {signedWith(...)} fills the CRL
// first, then the certificate and the CA.
struct Check {
    int run() {
        return handler.checkCertificateAgainstCrl(DecodedCertificate(certificate), crl,
                                                  DecodedCertificate(ca), time, reason);
    }

    OctetArray crl = pkiOctets("ca.crl");
    OctetArray certificate = pkiOctets("alice-sign.der");
    OctetArray ca = pkiOctets("ca.der");
    const char* time = "260101000000";

    // Kept after run(), since the date of a revocation is fetched from the handler and not
    // returned.
    CtCertificateList handler{};
    int reason = kUnwritten;
};

struct Case {
    const char* what;
    Check check;
    int result;
};

// None of these finds the certificate listed.
void expectResults(std::vector<Case> cases) {
    // Taken by reference because run() changes the check, and the lines below read the reason and
    // the handler from that same object.
    for (Case& c : cases) {
        EXPECT_EQ(c.check.run(), c.result) << c.what;
        EXPECT_EQ(c.check.reason, kUnwritten) << c.what;
        EXPECT_TRUE(c.check.handler.getRevocationDate().empty()) << c.what;
    }
}

// An empty field leaves the element out altogether, as the cases without entries, version or
// nextUpdate use it.
Check crlWith(int place, const Blob& field) {
    return {signedWith(draftOf("ca.crl").set(place, field))};
}

Check crlListing(const std::vector<Blob>& entries) {
    return crlWith(Draft::kEntries, tlv(0x30, entries));
}

TEST(CtCertificateList, GivesTheReasonAndTheDateOfARevocation) {
    Check check{.certificate = pkiOctets("revoked.der")};
    EXPECT_EQ(check.run(), 1);
    EXPECT_EQ(check.reason, 1);
    EXPECT_EQ(blob(check.handler.getRevocationDate()), timeValue("230315010203"));

    // With 300 bytes of content the length no longer fits one byte, so a reason behind this
    // extension is found only if longer lengths are read properly.
    const Blob large = extension(Draft::kPolicies, Blob(300, 0));
    // A result of 0 is kept for a certificate that is not listed, so a revocation with reason 0,
    // with an unknown one such as 11, or with none comes back as -1. In the last row 3 gives way
    // to 4, and the ENUMERATED without content after them changes nothing.
    const std::pair<std::vector<Blob>, int> reasons[] = {
        {{reasonCode(8)}, 8},
        {{reasonCode(10)}, 10},
        {{reasonCode(11)}, -1},
        {{reasonCode(0)}, -1},
        {{}, -1},
        {{large}, -1},
        {{large, reasonCode(9)}, 9},
        {{reasonCode(3), reasonCode(4), extension(Draft::kReasonCode, unhex("0a00"))}, 4},
    };
    for (const auto& [extensions, reason] : reasons) {
        // The second entry is someone else's and carries reason 2, which must not be picked up for
        // Alice.
        check = crlListing({crlEntry(kAliceSerial, extensions), crlEntry("05", {reasonCode(2)})});
        EXPECT_EQ(check.run(), reason);
        EXPECT_EQ(check.reason, reason);
    }
}

TEST(CtCertificateList, ASerialInsideAnotherEntryNeitherHidesNorFakesARevocation) {
    // The first two serials contain the full encoding of Alice's serial, the second behind what
    // looks like the start of an entry; the third is her serial with one more byte. A search
    // through the bytes would be misled by them, a reader that goes entry by entry is not.
    for (const char* serial : {"7f7f 0204008a0001", "3015 0204008a0001", "008a000100"}) {
        const Blob decoy = crlEntry(serial, {reasonCode(2)});
        EXPECT_EQ(crlListing({decoy}).run(), 0);
        // Reason 5 and not 2 shows that the real entry was found behind the decoy.
        EXPECT_EQ(crlListing({decoy, crlEntry(kAliceSerial, {reasonCode(5)})}).run(), 5);
    }
}

TEST(CtCertificateList, AnUnreadableEntryIsNeverTakenForSomeoneElses) {
    const Blob other = crlEntry("05");
    // Leaving the list out is the proper way to revoke nothing; a list that is present but empty
    // is refused. A readable entry beside the damaged one does not help. "cut short" announces 32
    // bytes and has 3, and the last case hides Alice's entry inside another SEQUENCE, where
    // skipping it would pass her as not revoked.
    expectResults({
        {"no entries", crlWith(Draft::kEntries, {}), 0},
        {"an empty list", crlListing({}), -60226},
        {"no SEQUENCE", crlListing({other, unhex("020101")}), -60226},
        {"no serial", crlListing({tlv(0x30, {timeValue("230101000000")}), other}), -60226},
        {"no date", crlListing({unhex("3003 020105")}), -60226},
        {"cut short", crlListing({other, unhex("3020 020105")}), -60226},
        {"swallowing the next", crlListing({tlv(0x30, {other, crlEntry(kAliceSerial)})}), -60226},
    });
}

TEST(CtCertificateList, TheCrlMustBeReadableAndInDate) {
    // The three times tried with this CRL show that its period includes the start and excludes the
    // end: one second before 09:00:00 on 1 January 2021 is too early, that second is good, and the
    // second of nextUpdate itself is too late.
    const OctetArray stale = pkiOctets("stale.crl");
    // A nextUpdate in GeneralizedTime is treated like a missing one. The year 99 is read as 1999,
    // so that CRL has ended. The last two cases differ by one damaged extension at the end, and
    // its code wins: all extensions are read before the issuing point is judged.
    expectResults({
        {"good", {}, 0},
        {"without extensions", {signedWith(draftOf("ca.crl").dropExtensions())}, 0},
        {"nothing", {OctetArray()}, -60202},
        {"tbs", crlWith(1, unhex("0500")), -60203},
        {"version 1", crlWith(Draft::kVersion, {}), -60104},
        {"GeneralizedTime", crlWith(Draft::kNextUpdate, timeValue("20490101000000")), -60230},
        {"no nextUpdate", crlWith(Draft::kNextUpdate, {}), -60230},
        {"before", {.crl = stale, .time = "210101085959"}, -60205},
        {"at thisUpdate", {.crl = stale, .time = "210101090000"}, 0},
        {"at nextUpdate", {.crl = stale, .time = "210108090000"}, -60205},
        {"ended in 1999", crlWith(Draft::kNextUpdate, timeValue("990101000000")), -60205},
        {"extension", {signedWith(draftOf("ca.crl").addExtension(unhex("30020500")))}, -60207},
        {"issuing point",
         {signedWith(draftOf("ca.crl").setExtension(Draft::kIssuingPoint, unhex("0500")))},
         -60208},
        {"extension after the issuing point",
         {signedWith(draftOf("ca.crl")
                         .setExtension(Draft::kIssuingPoint, unhex("0500"))
                         .addExtension(unhex("30020500")))},
         -60207},
    });
}

TEST(CtCertificateList, TheCrlMustBeMeantForTheCertificate) {
    // The certificate's own signature plays no part in this check, so an unsigned copy is enough;
    // some of these cases still give 0.
    const auto alice = [](const Draft& draft) { return Check{.certificate = unsignedCopy(draft)}; };
    const auto withPoints = [&](const std::vector<Blob>& points) {
        return alice(
            draftOf("alice-sign.der").setExtension(Draft::kDistributionPoints, tlv(0x30, points)));
    };
    const Blob point = distributionPoint(kCrlUrl);
    const Blob crlIssuer = tlv(0xA2, {tlv(0xA4, {nameWith("VeltrimTestCA")})});
    // Opens the point, appends the cRLIssuer to its content and wraps both again, so the name of
    // the point stays as it was.
    Check indirect = withPoints({tlv(0x30, {blob(contentOf(OctetArray(point))), crlIssuer})});
    // The same certificate with a CRL from another issuer, so that only the match between
    // cRLIssuer and the CRL differs.
    Check stranger = indirect;
    stranger.crl = crlWith(Draft::kCrlIssuer, nameWith("Stranger")).crl;
    // A NULL in place of the whole TBS gives the plain -1, whereas a TBS that lacks one field has
    // a code of its own. As with the CRL, a damaged extension is reported before the two points
    // ahead of it. A certificate without any distribution point is accepted, but one whose point
    // has no name is not.
    expectResults({
        {"no certificate", {.certificate = {}}, -60209},
        {"tbs no SEQUENCE", {.certificate = octets("300b 0500 300306012a 030200ff")}, -1},
        {"tbs", alice(draftOf("alice-sign.der").set(Draft::kAlgorithm, {})), -60210},
        {"no extensions", alice(draftOf("alice-sign.der").dropExtensions()), -60211},
        {"no point", alice(draftOf("alice-sign.der").dropExtension(Draft::kDistributionPoints)), 0},
        {"unreadable point", withPoints({unhex("0500")}), -60207},
        {"two points", withPoints({point, point}), -60212},
        {"extension after two points",
         alice(draftOf("alice-sign.der")
                   .setExtension(Draft::kDistributionPoints, tlv(0x30, {point, point}))
                   .addExtension(unhex("30020500"))),
         -60207},
        {"unnamed point", withPoints({tlv(0x30, {crlIssuer})}), -60213},
        {"cRLIssuer", indirect, 0},
        {"another cRLIssuer", stranger, -60215},
        {"another point", withPoints({distributionPoint("http://127.0.0.1:00001/cb.crl")}), -60216},
    });
}

Blob critical(Draft::ExtensionId id, const Blob& value) {
    const Blob plain = extension(id, value);
    // The critical flag, a BOOLEAN that is TRUE, belongs between the identifier and the value, so
    // the plain extension is taken apart and built again around it.
    return tlv(0x30, {elementsOf(plain).at(0), unhex("0101ff"), elementsOf(plain).at(1)});
}

// With an issuingDistributionPoint that bears no name, so that only its flags count.
Check crlWithFlags(const std::string& flags, const std::string& certificate = "alice-sign.der",
                   const std::string& ca = "ca.der") {
    const Blob point = critical(Draft::kIssuingPoint, tlv(0x30, {unhex(flags)}));
    const Draft crl = draftOf("ca.crl").dropExtension(Draft::kIssuingPoint).addExtension(point);
    // The CRL has to verify under the certificate given as the CA, so the root in that place calls
    // for the root's key.
    return {signedWith(crl, ca == "ca.der" ? "ca.rsa" : "root.rsa"), pkiOctets(certificate),
            pkiOctets(ca)};
}

// Its own authorityKeyIdentifier goes, so that a test can add another.
Check crlAdding(const Blob& extension) {
    // The added extension goes to the end of the list, and the CRL is signed again over the
    // result.
    const Draft crl =
        draftOf("ca.crl").dropExtension(Draft::kAuthorityKeyId).addExtension(extension);
    return {signedWith(crl)};
}

// A CRL says that a certificate is not revoked only when it would list it if it were.
TEST(CtCertificateList, TheCrlMustCoverTheCertificate) {
    const Blob one = unhex("020101");
    // Hashed from the CA's actual key, so that the critical key identifier in the last case is a
    // correct one.
    const OctetArray caKey = DecodedCertificate(pkiOctets("ca.der")).publicKey().value();
    const Blob keyId = tlv(0x30, {tlv(0x80, {blob(digestOf(CryptoAlgorithmId::kSha1, caKey))})});
    // The first element of a distribution point is its name, in the same form that an issuing
    // point uses, so it can go in front of the flags.
    const Blob ownName = elementsOf(distributionPoint(kCrlUrl)).at(0);
    const Blob otherName = elementsOf(distributionPoint("http://127.0.0.1:00001/cb.crl")).at(0);
    // The second digit of each tag is the field's number: 1 for users only, 2 for CAs only, 3 for
    // some reasons, 4 for indirect, 5 for attribute certificates. 8101ff thus sets field 1 to TRUE
    // and 810100 to FALSE. A field given twice is refused whichever value comes last, and fields
    // must stand in rising order even when they are FALSE. A delta is refused whether critical or
    // not; an unknown extension only when critical.
    expectResults({
        {"users only", crlWithFlags("8101ff"), 0},
        {"CAs only", crlWithFlags("8201ff"), -60223},
        {"attribute certificates only", crlWithFlags("8501ff"), -60223},
        {"the CA in the users' CRL", crlWithFlags("8101ff", "ca.der", "root.der"), -60223},
        {"the CA in the CAs' CRL", crlWithFlags("8201ff", "ca.der", "root.der"), 0},
        {"some reasons", crlWithFlags("83020640"), -60224},
        {"indirect", crlWithFlags("8401ff"), -60225},
        {"every flag FALSE", crlWithFlags("810100 820100 840100 850100"), 0},
        {"its own name", crlWithFlags(hex(ownName) + "8101ff"), 0},
        {"another name", crlWithFlags(hex(otherName) + "8101ff"), -60216},
        {"a flag without a value", crlWithFlags("8200"), -60208},
        {"a flag of two bytes", crlWithFlags("8502ffff"), -60208},
        {"a flag twice, the last FALSE", crlWithFlags("8101ff 810100"), -60208},
        {"a flag twice, the last TRUE", crlWithFlags("820100 8201ff"), -60208},
        {"some reasons twice", crlWithFlags("83020640 83020640"), -60208},
        {"a name twice", crlWithFlags(hex(otherName) + hex(ownName)), -60208},
        {"a field [6]", crlWithFlags("8101ff 8601ff"), -60208},
        {"a field of no context", crlWithFlags("0101ff"), -60208},
        {"fields out of order", crlWithFlags("840100 8101ff"), -60208},
        {"a delta", crlAdding(critical(Draft::kDeltaCrlIndicator, one)), -60222},
        {"a delta that does not say so critically",
         crlAdding(extension(Draft::kDeltaCrlIndicator, one)), -60222},
        {"a critical number", crlAdding(critical(Draft::kCrlNumber, one)), -60227},
        {"a critical extension unknown",
         crlAdding(tlv(0x30, {unhex("06032a0304 0101ff"), tlv(0x04, {unhex("0500")})})), -60227},
        {"an unknown extension",
         crlAdding(tlv(0x30, {unhex("06032a0304"), tlv(0x04, {unhex("0500")})})), 0},
        {"a critical key identifier", crlAdding(critical(Draft::kAuthorityKeyId, keyId)), 0},
    });
}

// A CRL of users' certificates covers only one that shows no sign of a CA, a CRL of CAs' only a
// CA by every sign; one with a sign of each kind is covered by neither. A basicConstraints or a
// keyUsage that does not decode, or that comes twice, is a sign of each kind.
TEST(CtCertificateList, JudgesTheKindOfTheCertificateByEverySign) {
    // The first value says cA TRUE, and 0x04 in the second is the bit for signing certificates.
    const Blob caConstraints = unhex("30030101ff"), certSigning = unhex("03020204");
    // The SEQUENCE is sound, but a byte follows it, so the value as a whole does not decode.
    const Blob damagedConstraints = unhex("30030101ff00");
    // The two numbers are the results under a CRL for users and under one for CAs. 0 and -60223
    // mean that just one of them covers the certificate; -60223 twice means that its signs
    // contradict each other or cannot be read. A user's certificate with the bit for signing
    // certificates and no constraints has only signs of a CA, so it passes under the CAs' CRL.
    const struct {
        const char* what;
        Draft certificate;
        int usersCrl, casCrl;
    } kinds[] = {
        {"a user", draftOf("alice-sign.der"), 0, -60223},
        {"a CA", draftOf("ca.der"), -60223, 0},
        {"a CA that signs CRLs alone",
         draftOf("ca.der").setExtension(Draft::kKeyUsage, unhex("03020102")), -60223, -60223},
        {"a CA that signs documents",
         draftOf("ca.der").setExtension(Draft::kKeyUsage, unhex("030206c0")), -60223, -60223},
        {"a CA by its constraints alone", draftOf("ca.der").dropExtension(Draft::kKeyUsage), -60223,
         0},
        {"a user with a CA's constraints",
         draftOf("alice-sign.der").setExtension(Draft::kBasicConstraints, caConstraints), -60223,
         -60223},
        {"a user who signs certificates",
         draftOf("alice-sign.der").setExtension(Draft::kKeyUsage, certSigning), -60223, 0},
        {"a CA's key usage under a user's constraints",
         draftOf("alice-sign.der")
             .setExtension(Draft::kKeyUsage, certSigning)
             .setExtension(Draft::kBasicConstraints, unhex("3000")),
         -60223, -60223},
        {"a user with a user's constraints",
         draftOf("alice-sign.der").setExtension(Draft::kBasicConstraints, unhex("3000")), 0,
         -60223},
        {"a user whose constraints do not decode",
         draftOf("alice-sign.der").setExtension(Draft::kBasicConstraints, damagedConstraints),
         -60223, -60223},
        {"a user whose key usage does not decode",
         draftOf("alice-sign.der").setExtension(Draft::kKeyUsage, unhex("0302020400")), -60223,
         -60223},
        {"a user with a key usage twice",
         draftOf("alice-sign.der").addExtension(extension(Draft::kKeyUsage, unhex("030206c0"))),
         -60223, -60223},
        {"a user with a user's constraints twice",
         draftOf("alice-sign.der")
             .setExtension(Draft::kBasicConstraints, unhex("3000"))
             .addExtension(extension(Draft::kBasicConstraints, unhex("3000"))),
         -60223, -60223},
        {"a CA whose constraints do not decode",
         draftOf("ca.der").setExtension(Draft::kBasicConstraints, damagedConstraints), -60223,
         -60223},
        {"a CA by its constraints alone, which do not decode",
         draftOf("ca.der")
             .dropExtension(Draft::kKeyUsage)
             .setExtension(Draft::kBasicConstraints, damagedConstraints),
         -60223, -60223},
        {"a CA with its constraints twice",
         draftOf("ca.der").addExtension(extension(Draft::kBasicConstraints, caConstraints)), -60223,
         -60223},
    };
    for (const auto& [what, certificate, usersCrl, casCrl] : kinds) {
        // Each certificate is held against both CRLs, first the one for users and then the one for
        // CAs.
        for (const auto& [flags, result] : {std::pair{"8101ff", usersCrl}, {"8201ff", casCrl}}) {
            Check check = crlWithFlags(flags);
            check.certificate = unsignedCopy(certificate);
            EXPECT_EQ(check.run(), result) << what << ", " << flags;
        }
    }
}

TEST(CtCertificateList, TheCaMustHaveSignedItWithAKeyForCrls) {
    // Only the CA's certificate changes and its key stays, so the CRL's signature still fits
    // unless a case replaces the key.
    const auto ca = [](const Draft& draft) { return Check{.ca = unsignedCopy(draft)}; };
    const auto caUsage = [&](const char* value) {
        return ca(draftOf("ca.der").setExtension(Draft::kKeyUsage, unhex(value)));
    };
    const Draft crl = draftOf("ca.crl");
    // Replaces the identifier in a copy and leaves the draft itself for the other cases. The
    // identifiers for SHA-1 and MD5 differ only in their last byte, 05 and 04.
    const Draft sha1 = Draft(crl).setSignatureAlgorithm(unhex("300b 06092a864886f70d010105"));
    const Draft md5 = Draft(crl).setSignatureAlgorithm(unhex("300b 06092a864886f70d010104"));
    // The identifier of RSA with SHA-256 ends in 0b; this one goes on with 01. Comparing only the
    // beginning would take it for the known one.
    const Draft longer = Draft(crl).setSignatureAlgorithm(unhex("300c 060a2a864886f70d01010b01"));
    const OctetArray oddCa =
        unsignedCopy(draftOf("ca.der").set(Draft::kPublicKeyInfo, oddSizedKeyInfo()));
    // The right digest with one byte behind it. The signature opens with the CA's key, so only an
    // exact comparison of the block can refuse it.
    Blob padded = digestInfoOf(crl);
    padded.push_back(0);
    // 0x86 adds digitalSignature to the bits for certificates and CRLs, and a CA with such a key
    // is refused, while one without a key usage passes. The key of unusual size gets a different
    // code under SHA-1 than under SHA-256. In the last case the entries are removed without
    // signing again, so the digest no longer matches and a list cannot be emptied unnoticed.
    expectResults({
        {"CA without extensions", ca(draftOf("ca.der").dropExtensions()), -60214},
        {"CA's extension", ca(draftOf("ca.der").addExtension(unhex("30020500"))), -60207},
        {"CA without key usage", ca(draftOf("ca.der").dropExtension(Draft::kKeyUsage)), 0},
        {"CA that also signs", caUsage("03020186"), -60217},
        {"unreadable key usage", caUsage("0500"), -60231},
        {"unreadable key", ca(draftOf("ca.der").set(Draft::kPublicKeyInfo, unhex("0500"))), -60232},
        {"SHA-1", {withSignedBlock(sha1, "ca.rsa", digestInfoOf(sha1, hashes::kSha1))}, 0},
        {"MD5", {withSignedBlock(md5, "ca.rsa", digestInfoOf(md5, hashes::kMd5))}, -60219},
        {"an identifier that goes on", {signedWith(longer)}, -60219},
        {"1,536 bits under SHA-1", {.crl = unsignedCopy(sha1), .ca = oddCa}, -60218},
        {"1,536 bits under SHA-256", {.ca = oddCa}, -60220},
        {"another key", {signedWith(crl, "root.rsa")}, -60229},
        {"spare bytes", {withSignedBlock(crl, "ca.rsa", padded)}, -60220},
        {"nothing signed", {OctetArray(crl.withSignature(blob(signNothing("ca.rsa"))))}, -60218},
        {"entries taken out", {unsignedCopy(Draft(crl).set(Draft::kEntries, {}))}, -60221},
    });
}

}  // namespace
}  // namespace vrpki::test
