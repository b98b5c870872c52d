/*
 * Checks how certificates are decoded, how their extensions are listed, how they are sorted into
 * classes and how a root and a CA are put in order. Most inputs start from a file of the test PKI,
 * loaded as a draft, altered in one or two places and encoded again, so that a result can be
 * traced to the part that was changed.
 */
#include "pki/certificates.h"

#include "pki/certificateKinds.h"
#include "pki/signing.h"

namespace vrpki::test {
namespace {

Draft alice() {
    return draftOf("alice-sign.der");
}

TEST(DecodedCertificate, TellsWhichPartDoesNotDecodeAndKeepsNothingOfIt) {
    EXPECT_TRUE(DecodedCertificate(unsignedCopy(alice())).ok());
    // An empty SEQUENCE is well-formed DER but has none of the parts of a certificate.
    EXPECT_EQ(DecodedCertificate(octets("3000")).fault(), DecodedCertificate::Fault::kCertificate);

    // A NULL stands where the algorithm's SEQUENCE belongs. The serial number comes before it and
    // could have been read, yet it is empty below: a part that fails leaves nothing half filled.
    const DecodedCertificate damaged(unsignedCopy(alice().set(Draft::kAlgorithm, unhex("0500"))));
    EXPECT_EQ(damaged.fault(), DecodedCertificate::Fault::kTbsCertificate);
    EXPECT_TRUE(damaged.tbs().getSerialNumber().empty());
    EXPECT_FALSE(damaged.publicKey());
}

TEST(ExtensionList, HoldsWhatStandsBeforeTheFirstDamagedExtension) {
    // Alice's own key usage comes first and the added one second, so first() and last() differ.
    // The NULL in the third place is no extension; the basicConstraints after it is not reached.
    const DecodedCertificate certificate(
        unsignedCopy(alice()
                         .addExtension(extension(Draft::kKeyUsage, unhex("03020520")))
                         .addExtension(unhex("3002 0500"))
                         .addExtension(extension(Draft::kBasicConstraints, unhex("3000")))));
    const ExtensionList& extensions = certificate.extensions();

    EXPECT_EQ(extensions.fault(), ExtensionList::Fault::kExtension);
    EXPECT_EQ(*extensions.first(oid::kKeyUsage), octets("030206c0"));
    EXPECT_EQ(*extensions.last(oid::kKeyUsage), octets("03020520"));
    EXPECT_FALSE(extensions.first(oid::kBasicConstraints));
    EXPECT_EQ(ExtensionList(OctetArray()).fault(), ExtensionList::Fault::kList);
}

TEST(ClassifyCertificate, GoesByNamesThenByKeyUsage) {
    const auto withUsage = [](const char* bits) {
        return ClassifyCertificate(
            unsignedCopy(alice().setExtension(Draft::kKeyUsage, unhex(bits))));
    };
    EXPECT_EQ(ClassifyCertificate(pkiOctets("root.der")), CertificateClass::kSelfIssued);
    // 0xc0 is digitalSignature with nonRepudiation. 0xa0 is digitalSignature with keyEncipherment
    // and still counts as signing, while 0x20, keyEncipherment alone, does not.
    EXPECT_EQ(withUsage("030206c0"), CertificateClass::kSigning);
    EXPECT_EQ(withUsage("030205a0"), CertificateClass::kSigning);
    EXPECT_EQ(withUsage("03020520"), CertificateClass::kKeyEncipherment);
    // In turn: digitalSignature alone, the two bits for signing certificates and CRLs, no bit at
    // all, and a value that is no BIT STRING.
    for (const char* bits : {"03020780", "03020106", "030100", "0500"}) {
        EXPECT_EQ(withUsage(bits), CertificateClass::kOther) << bits;
    }
    for (const OctetArray& unusable : {unsignedCopy(alice().dropExtensions()), OctetArray(),
                                       unsignedCopy(alice().addExtension(unhex("3002 0500")))}) {
        EXPECT_EQ(ClassifyCertificate(unusable), CertificateClass::kOther);
    }
}

OctetArray caNamed(const Blob& subject) {
    return unsignedCopy(draftOf("root.der").set(Draft::kSubject, subject));
}

TEST(OrderRootCaPair, PutsTheNationalRootFirst) {
    const OctetArray root = caNamed(nameWith("KISA RootCA 1"));
    const OctetArray ca = pkiOctets("ca.der");
    // Both orders must give the same result, so the names decide and not the places.
    for (const OctetArray& pair : {encodeSequence({root, ca}), encodeSequence({ca, root})}) {
        OctetArray first;
        OctetArray second;
        EXPECT_EQ(OrderRootCaPair(pair, first, second), 0);
        EXPECT_EQ(first, root);
        EXPECT_EQ(second, ca);
    }
}

TEST(OrderRootCaPair, RefusesAnythingButTwoCertificatesWithNamesOfTheUsualShape) {
    const OctetArray ca = pkiOctets("ca.der");
    // The fourth pair has the right name in a PrintableString, and the fifth a name of one
    // commonName, "A". Both are valid DER, but their shape is not the one looked for.
    for (const OctetArray& pair : {
             encodeSequence({ca}),
             encodeSequence({ca, ca, ca}),
             encodeSequence({encodeNull(), ca}),
             encodeSequence({caNamed(nameWith("KISA RootCA 1", der::kPrintableString)), ca}),
             encodeSequence({caNamed(unhex("300c 310a 3008 0603550403 0c0141")), ca}),
         }) {
        OctetArray first;
        OctetArray second;
        EXPECT_EQ(OrderRootCaPair(pair, first, second), -1);
        EXPECT_TRUE(first.empty() && second.empty());
    }
}

}  // namespace
}  // namespace vrpki::test
