/*
 * Signs, extends and verifies PKCS #7 SignedData messages and compares the outcome, byte for byte
 * or code for code, with sample files and expected results. A Signing holds one signer's inputs
 * and feeds them either into a new message or into an existing one, while verify reads a message
 * back through a fresh handler. The two large tables start from a working signer or message, vary
 * it, and pair each variation with the codes of two entry points. Both paths also check that
 * outputs are filled on success and empty on failure, so a case needs to state only its code.
 */
#include <gtest/gtest.h>

#include "asn1/values.h"
#include "crypto/CryptoAsymmetric.h"
#include "pki/CtSignedData.h"
#include "pki/oidTexts.h"
#include "pki/signatures.h"
#include "pki/signing.h"
#include "support/Draft.h"
#include "support/octets.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

// A well-formed DER NULL. Put where another type is expected, it tests the check of the type,
// since its framing is in order.
const Blob kNull = unhex("0500");

// Alice's signature with SHA-256, unless a case says otherwise.
struct Signing {
    // The order of these fields matters: bob() fills the first four by position, and the
    // designated initialisers in the cases must name theirs in this order.
    Blob certificate = pkiFile("alice-sign.der");
    Blob key = pkiFile("alice-sign.rsa");
    oid::Text digestOid = oid::kSha256;
    oid::Text signatureOid = oid::kSha256WithRsa;
    Blob content = pkcs7Content();
    bool hashedInput = false;
    bool attached = true;
    OctetArray output{};

    // A new handler for each call keeps certificates and settings from leaking between cases.
    // Adding a certificate is expected to succeed even for bytes that are none: a NULL passes here
    // and is reported by signData as -60304.
    int sign() {
        CtSignedData handler;
        handler.setAlgorithmsAndKey(digestOid, signatureOid, OctetArray(key));
        handler.setHashedInput(hashedInput);
        EXPECT_EQ(handler.addCertificate(OctetArray(certificate)), 0);
        return checked(handler.signData(OctetArray(content), output, attached));
    }

    // The fields content, hashedInput and attached play no part here, because the message brings
    // its own content. A case that changes only these therefore expects the same code as the
    // unchanged signer.
    int addTo(const Blob& message, const CtSignedData::DetachedContent& detached = {}) {
        return checked(CtSignedData::addSigner(OctetArray(message), OctetArray(certificate),
                                               digestOid, signatureOid, OctetArray(key), output,
                                               detached));
    }

    int checked(int result) const {
        EXPECT_EQ(output.empty(), result != 0);
        return result;
    }
};

// Bob signs with SHA-1, so adding him to Alice's SHA-256 message also brings in a second digest
// algorithm.
Signing bob() {
    return {pkiFile("bob-sign.der"), pkiFile("bob-sign.rsa"), oid::kSha1, oid::kSha1WithRsa};
}

Draft aliceDraft() {
    return Draft(pkiFile("alice-sign.der"));
}

// The argument is the whole DER value in hex. "030205a0" is a BIT STRING of two bytes: 5 unused
// bits, then a0 = 1010 0000, which sets digitalSignature (bit 0) and keyEncipherment (bit 2). The
// old signature no longer matches the changed certificate, but signing with it can still succeed.
Blob aliceWithUsage(std::string_view bits) {
    return aliceDraft().setExtension(Draft::kKeyUsage, unhex(bits)).withOldSignature();
}

// Success must give back the sample content, whether it came inside the message or as detached
// content. A message with other content cannot be expected to return 0 through this helper.
int verify(Bytes message, const CtSignedData::DetachedContent& detached = {}) {
    CtSignedData handler;
    const int result = handler.verifySignedData(OctetArray(message), detached);
    EXPECT_EQ(handler.getContent(), result == 0 ? OctetArray(pkcs7Content()) : OctetArray());
    EXPECT_EQ(handler.getCertificateCount() > 0, result == 0);
    return result;
}

TEST(SignData, WritesTheExpectedBytes) {
    const Blob expected = pkcs7File("alice.p7s");
    Signing attached;
    ASSERT_EQ(attached.sign(), 0);
    EXPECT_EQ(blob(attached.output), expected);

    Signing detached{.attached = false};
    ASSERT_EQ(detached.sign(), 0);
    // The signature covers the content either way, so the detached message is the attached one
    // with the content taken out.
    EXPECT_EQ(blob(detached.output), withoutContent(expected));

    const OctetArray digest = digestOf(CryptoAlgorithmId::kSha256, OctetArray(pkcs7Content()));
    // The digest stands in the place of the content. The output must equal the detached one, which
    // shows that it is signed as it is and not hashed a second time.
    Signing hashed{.content = blob(digest), .hashedInput = true, .attached = false};
    ASSERT_EQ(hashed.sign(), 0);
    EXPECT_EQ(hashed.output, detached.output);

    CtSignedData verifier;
    // The verifier needs the same setting, or it would take the digest for the content and hash
    // it.
    verifier.setHashedInput(true);
    EXPECT_EQ(verifier.verifySignedData(hashed.output, digest), 0);
}

TEST(SignData, CarriesOneToThreeCertificates) {
    CtSignedData handler;
    handler.setAlgorithmsAndKey(oid::kSha1, oid::kSha1WithRsa, OctetArray(pkiFile("bob-sign.rsa")));
    OctetArray output;
    // Without a certificate the call fails, but the handler stays usable: the rest of the test
    // goes on with the same one.
    EXPECT_EQ(handler.signData(OctetArray(pkcs7Content()), output, true), -60303);

    const std::vector chain = {pkiFile("bob-sign.der"), pkiFile("ca.der"), pkiFile("root.der")};
    for (const Blob& link : chain) EXPECT_EQ(handler.addCertificate(OctetArray(link)), 0);
    // The fourth certificate is refused and leaves the first three in place, as the next two
    // checks show.
    EXPECT_EQ(handler.addCertificate(OctetArray(pkiFile("bob-km.der"))), -60301);
    ASSERT_EQ(handler.signData(OctetArray(pkcs7Content()), output, true), 0);
    // The certificates stand in the order in which they were added, not in a sorted one.
    EXPECT_EQ(elementAt(output, kCertificates), tlv(0xA0, chain));
}

TEST(SignData, FirstAndAddedSignersMeetDifferentRules) {
    // The bits 0010 0000 set keyEncipherment alone. Added beside Alice's own key usage, this
    // second extension makes the certificate fail as if it could not sign.
    const Blob secondUsage = extension(Draft::kKeyUsage, unhex("03020520"));
    // A modulus of 130 bytes, each of them 1, so of 1,033 bits. It replaces element 1 of the
    // private key, which follows the version.
    const Blob oddModulus = tlv(0x02, {Blob(130, 1)});
    // The longest digest identifier that a first signer may have is 49 characters; an added signer
    // may have 50 as well. From the 13 characters of 1.3.14.3.2.26, 36 are needed to reach 49,
    // which gives four further arcs of 9 characters each, dot included.
    const std::string sha1Of49 = oidOfSize(oid::kSha1, 49);
    const std::string sha1Of50 = oidOfSize(oid::kSha1, 50);
    const auto unwritable = unwritableOids(oid::kSha1);
    struct Case {
        Signing signing;
        int first, added;
    };
    // The first code is for a new message, the second for adding to an existing one, where nearly
    // all certificate faults merge into -60325. The row with both a digitalSignature-only usage
    // and an unreadable extension expects -60337 and not -60306, so unreadable extensions are
    // reported before the usage is judged. With digitalSignature and keyEncipherment together a
    // first signer passes, while an added one gets -60306.
    const Case cases[] = {
        {{.certificate = kNull}, -60304, -60325},
        {{.certificate = aliceDraft().set(Draft::kAlgorithm, kNull).withOldSignature()},
         -60305,
         -60325},
        {{.certificate = aliceDraft().dropExtensions().withOldSignature()}, -60336, -60325},
        {{.certificate = aliceDraft().addExtension(kNull).withOldSignature()}, -60337, -60325},
        {{.certificate = aliceDraft()
                             .setExtension(Draft::kKeyUsage, unhex("03020780"))
                             .addExtension(kNull)
                             .withOldSignature()},
         -60337,
         -60325},
        {{.certificate = aliceDraft().dropExtension(Draft::kKeyUsage).withOldSignature()},
         -60306,
         -60325},
        {{.certificate = aliceDraft().addExtension(secondUsage).withOldSignature()},
         -60306,
         -60325},
        {{.certificate = aliceWithUsage("0500")}, -60338, -60325},
        {{.certificate = aliceWithUsage("03020780")}, -60306, -60325},
        {{.certificate = aliceWithUsage("030205a0")}, 0, -60306},
        {{.digestOid = oid::kMd5, .signatureOid = oid::kMd5WithRsa}, 0, -60310},
        {{.digestOid = oid::kSha512}, -60310, -60310},
        {{.digestOid = oid::kSha512, .hashedInput = true}, 0, -60310},
        {{.digestOid = sha1Of49}, 0, 0},
        {{.digestOid = sha1Of50}, -60310, 0},
        {{.digestOid = sha1Of50, .hashedInput = true}, -60310, 0},
        {{.digestOid = unwritable[0]}, -60310, -60310},
        {{.digestOid = unwritable[1], .hashedInput = true}, -60310, -60310},
        {{.signatureOid = oid::kRsaEncryption}, -60311, 0},
        {{.signatureOid = oid::kSha512WithRsa}, -60311, -60311},
        {{.key = pkiFile("alice-sign.p8")}, -60330, -60330},
        {{.key = replaced(pkiFile("alice-sign.rsa"), {1}, {oddModulus})}, -60320, -60320},
        {{.certificate = pkiFile("bob-sign.der")}, -60340, -60340},
        {{.certificate = renewedWithKeyOf("alice-sign.der", "bob-sign.der")}, -60340, -60340},
        {{.certificate = pkiFile("bob-sign.der"), .key = pkiFile("bob-sign.rsa")}, 0, 0},
        {{.content = {}}, -60334, 0},
    };
    for (const auto& row : cases) {
        // The row number is found by pointer subtraction, which works only because row is a
        // reference into the array.
        SCOPED_TRACE(&row - cases);
        // Each call works on a copy, since the row is const and signing writes into its output.
        EXPECT_EQ(Signing(row.signing).sign(), row.first);
        EXPECT_EQ(Signing(row.signing).addTo(pkcs7File("plain.p7s")), row.added);
    }
}

// It checks neither the signature nor the algorithms, but writes nothing that cannot be read.
TEST(SignDataForToken, RefusesIdentifiersThatCannotBeWritten) {
    const auto wrap = [](oid::Text digestOid, oid::Text signatureOid) {
        OctetArray output;
        const int result = CtSignedData::signDataForToken(
            OctetArray(pkcs7Content()), OctetArray("any signature"),
            OctetArray(pkiFile("alice-sign.der")), digestOid, signatureOid, output, true);
        EXPECT_EQ(output.empty(), result != 0);
        return result;
    };
    // MD5 with plain rsaEncryption, and a signature that is mere text, are accepted: the token's
    // result is wrapped as it comes.
    EXPECT_EQ(wrap(oid::kMd5, oid::kRsaEncryption), 0);
    for (const std::string& text : unwritableOids(oid::kSha1)) {
        // The other identifier is a good one each time, so the code tells which of the two was
        // refused: -60310 for the digest, -60311 for the signature.
        EXPECT_EQ(wrap(text, oid::kSha1WithRsa), -60310) << text;
        EXPECT_EQ(wrap(oid::kSha1, text), -60311) << text;
    }
}

TEST(AddSigner, WritesTheExpectedBytes) {
    const Blob before = pkcs7File("alice.p7s");
    const Blob after = pkcs7File("alice-bob.p7s");
    Signing signing = bob();
    // The message has its content inside, so the detached content passed with it must have no
    // effect.
    ASSERT_EQ(signing.addTo(before, OctetArray("not looked at")), 0);
    EXPECT_EQ(blob(signing.output), after);
    // The message may also come without its outer wrapping; the output has the wrapping again.
    ASSERT_EQ(signing.addTo(elementAt(before, kBareMessage)), 0);
    EXPECT_EQ(blob(signing.output), after);
    ASSERT_EQ(signing.addTo(withoutContent(before), OctetArray(pkcs7Content())), 0);
    EXPECT_EQ(blob(signing.output), withoutContent(after));

    // Bob signs a second time. SHA-1 is already listed, so the set of digest algorithms must not
    // grow.
    ASSERT_EQ(signing.addTo(after), 0);
    EXPECT_EQ(elementAt(signing.output, kDigestAlgorithms), elementAt(after, kDigestAlgorithms));
}

TEST(AddSigner, CarriesCrlsAndContentOfAnotherTypeOver) {
    // The same change is made to the input and to the expected output, so equality means that both
    // parts were carried over. The content type goes first, because putting the CRLs before the
    // signers moves the signers away from their path.
    const auto changed = [](const Blob& message) {
        const Blob typed = replaced(message, kInnerContentInfo / 0, {oidOf(oid::kTstInfo)});
        return replaced(typed, kSignerInfos,
                        {tlv(0xA1, {pkiFile("ca.crl")}), elementAt(typed, kSignerInfos)});
    };
    Signing signing = bob();
    ASSERT_EQ(signing.addTo(changed(pkcs7File("alice.p7s"))), 0);
    EXPECT_EQ(blob(signing.output), changed(pkcs7File("alice-bob.p7s")));
}

TEST(SignedData, EachFlawOfAMessageHasItsCodes) {
    const Blob good = pkcs7File("alice.p7s");
    // An empty der adds no bytes, so the element at the path simply disappears.
    const auto with = [&](const Path& path, const Blob& der) {
        return replaced(good, path, {der});
    };
    const auto withCertificate = [&](const Draft& draft) {
        return with(kCertificates / 0, draft.withOldSignature());
    };
    const auto withPublicKey = [&](const Blob& key) {
        const Blob info = aliceDraft().field(Draft::kPublicKeyInfo);
        // The leading 0 is the count of unused bits that opens every BIT STRING.
        return withCertificate(
            aliceDraft().set(Draft::kPublicKeyInfo, replaced(info, {1}, {tlv(0x03, {{0}, key})})));
    };
    const Blob three = unhex("020103");
    struct Case {
        Blob message;
        int verifying, adding;
    };
    // Verifying looks into signers and certificates, while adding mostly carries them over unread:
    // changed content gives -60329 to the verifier but 0 to Bob. The limits differ by one for the
    // same reason: with a count of 10 certificates or signers the message still verifies but has
    // no room for Bob, and with 11 both calls refuse it. Naming SHA-1 in Alice's signer gives
    // -60329, as it is supported but is not what she signed with, whereas MD5 gives -60310.
    const Case cases[] = {
        {{}, -60312, -60312},
        {pkcs7File("seed.p7m"), -60312, -60312},
        {with(kMessageVersion, unhex("020102")), -60332, 0},
        {with(kMessageVersion, three), 0, 0},
        {with(kDigestAlgorithms, kNull), 0, -60322},
        {with(kDigestAlgorithms / 0, kNull), 0, -1},
        {repeated(good, kDigestAlgorithms / 0, 10), 0, -60322},
        {with(kInnerContentInfo, kNull), -60313, -60313},
        {with(kAttachedContent / 0, kNull), -60335, -60335},
        {with(kAttachedContent / 0, unhex("0400")), -60334, -60334},
        {withoutContent(good), -60314, -60314},
        {withChangedContent(good), -60329, 0},

        {with(kCertificates, {}), -60317, -60323},
        {repeated(good, kCertificates / 0, 9), 0, 0},
        {repeated(good, kCertificates / 0, 10), 0, -60324},
        {repeated(good, kCertificates / 0, 11), -60323, -60323},
        {replaced(good, kCertificates / 0, {pkiFile("alice-sign.der"), kNull}), -60304, 0},
        {withCertificate(aliceDraft().set(Draft::kAlgorithm, kNull)), -60305, 0},
        {withCertificate(aliceDraft().set(Draft::kSerial, three)), -60318, 0},
        {withCertificate(aliceDraft().set(Draft::kIssuer, nameWith("Other CA"))), -60318, 0},
        {withCertificate(aliceDraft().set(Draft::kPublicKeyInfo, tlv(0x30, {kNull}))), -60319, 0},
        {withPublicKey(kNull), -60333, 0},
        {withPublicKey(tlv(0x30, {tlv(0x02, {Blob(192, 1)}), three})), -60339, 0},

        {with(kFirstSigner, {}), -60315, -60315},
        {repeated(good, kFirstSigner, 9), 0, 0},
        {repeated(good, kFirstSigner, 10), 0, -60326},
        {repeated(good, kFirstSigner, 11), -60315, -60315},
        {with(kFirstSigner, kNull), -60316, 0},
        {pkcs7File("key-id.p7s"), -60318, 0},
        {with(kFirstSigner / 2 / 0, oidOf(oid::kMd5)), -60310, 0},
        {with(kFirstSigner / 2 / 0, oidOf(oid::kSha1)), -60329, 0},
        {with(kFirstSigner / 3 / 0, oidOf(oid::kMd5WithRsa)), -60311, 0},
        {with(kFirstSigner / 3 / 0, oidOf(oid::kSha512WithRsa)), -60311, 0},
        {with(kFirstSignature, tlv(0x04, {Blob(256, 1)})), -60334, 0},
        {with(kFirstSignature, tlv(0x04, {blob(signNothing("alice-sign.rsa"))})), -60321, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        EXPECT_EQ(verify(row.message), row.verifying);
        EXPECT_EQ(bob().addTo(row.message), row.adding);
    }
}

TEST(VerifySignedData, AcceptsWhatOpenSslSignedAndNothingElse) {
    for (const char* name : {"plain.p7s", "attributes.p7s", "two-signers.p7s"}) {
        SCOPED_TRACE(name);
        const Blob message = pkcs7File(name);
        EXPECT_EQ(verify(message), 0);
        EXPECT_EQ(verify(elementAt(message, kBareMessage), OctetArray("not looked at")), 0);
        // Shows that the successes above depend on the content.
        EXPECT_EQ(verify(withChangedContent(message)), -60329);
    }

    const OctetArray content(pkcs7Content());
    EXPECT_EQ(verify(pkcs7File("detached.p7s"), content), 0);
    EXPECT_EQ(verify(pkcs7File("detached.p7s"), OctetArray("other content")), -60329);
    // The same two signers pass with the content inside; taken out and supplied separately, it is
    // refused with a code of its own.
    EXPECT_EQ(verify(withoutContent(pkcs7File("two-signers.p7s")), content), -60327);
}

TEST(VerifySignedData, CoversEverySignerAndEveryAttribute) {
    const Blob both = pkcs7File("alice-bob.p7s");
    EXPECT_EQ(verify(both), 0);
    // Element 4 of a signer without attributes is its signature. Alice's is untouched, so one good
    // signer does not carry the message.
    EXPECT_EQ(verify(replaced(both, kSignerInfos / 1 / 4, {tlv(0x04, {Blob(128, 1)})})), -60334);

    // Where a signer has attributes they take place 3, which otherwise holds the signature
    // algorithm. The signature is made over them, so losing one or all of them must break it.
    const Path attributes = kFirstSigner / 3;
    EXPECT_EQ(verify(replaced(pkcs7File("attributes.p7s"), attributes / 0, {})), -60329);
    EXPECT_EQ(verify(replaced(pkcs7File("attributes.p7s"), attributes, {})), -60329);
}

TEST(VerifySignedData, RefusesSpareBytesInTheSignedBlock) {
    const auto signedBlock = [](const Blob& block) {
        OctetArray signature;
        EXPECT_TRUE(CryptoAsymmetric().encrypt(CryptoAlgorithmId::kRsa2048, CryptoKeyType::kPrivate,
                                               OctetArray(pkiFile("alice-sign.rsa")),
                                               OctetArray(block), signature));
        return replaced(pkcs7File("alice.p7s"), kFirstSignature, {tlv(0x04, {blob(signature)})});
    };
    const Blob digestInfo = blob(encodeDigestInfo(
        oid::kSha256, digestOf(CryptoAlgorithmId::kSha256, OctetArray(pkcs7Content()))));
    // The plain block passes by the same route, so the refusal below comes from the spare bytes
    // and not from the way the signature is made.
    EXPECT_EQ(verify(signedBlock(digestInfo)), 0);
    // Path {0, 1} is the parameters of the digest algorithm. Two bytes are hidden there while the
    // hash itself stays right.
    EXPECT_EQ(verify(signedBlock(replaced(digestInfo, {0, 1}, {unhex("0402 1234")}))), -60309);
}

TEST(VerifySignedData, TellsTheFirstSignersCertificateFromItsLookalikes) {
    const Blob alice = pkiFile("alice-sign.der");
    const auto namedAsAlice = [](Draft::Field field, const Blob& value) {
        const Draft other(pkiFile("revoked.der"));
        return aliceDraft()
            .set(Draft::kPublicKeyInfo, other.field(Draft::kPublicKeyInfo))
            .set(field, value)
            .withOldSignature();
    };
    // Has Alice's issuer and serial number, by which a signer names its certificate, but another
    // subject and key. It stands before hers, so taking the first match would give index 0.
    const Blob sameName = namedAsAlice(Draft::kSubject, nameWith("Impostor"));
    // Has Alice's serial number under another issuer.
    const Blob sameSerial = namedAsAlice(Draft::kIssuer, nameWith("Other CA"));
    const Blob message =
        replaced(pkcs7File("alice-bob.p7s"), kCertificates / 0, {sameName, alice, sameSerial});

    CtSignedData handler;
    ASSERT_EQ(handler.verifySignedData(OctetArray(message)), 0);
    // Three certificates take the place of Alice's one and Bob's follows, so the valid indices are
    // 0 to 3.
    EXPECT_EQ(handler.getCertificateCount(), 4);
    EXPECT_EQ(handler.getFirstSignerIndex(), 1);
    OctetArray certificate;
    EXPECT_EQ(handler.getCertificate(1, certificate), 0);
    EXPECT_EQ(blob(certificate), alice);
    EXPECT_EQ(handler.getCertificate(4, certificate), -60328);
    EXPECT_EQ(handler.getCertificate(-1, certificate), -60328);
}

}  // namespace
}  // namespace vrpki::test
