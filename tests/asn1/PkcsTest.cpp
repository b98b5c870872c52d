#include <gtest/gtest.h>

#include "asn1/types/content.h"
#include "asn1/types/envelopedData.h"
#include "asn1/types/pkcs12.h"
#include "asn1/types/pkcs5.h"
#include "asn1/types/signedData.h"
#include "support/octets.h"

// Whole messages from openssl pass through these classes in the tests of the handlers.
namespace vrpki::test {
namespace {

const std::string kAlgorithm = " 30 05 06 01 2a 05 00 ";
const std::string kPkcs7Type = " 06 09 2a 86 48 86 f7 0d 01 07 ";

template <class Type>
void expectSameWhenEncodedAgain(const std::string& fields) {
    const OctetArray der = sequenceOf(fields);
    EXPECT_EQ(decodeAs<Type>(der).value().encode(), der);
}

TEST(Structures, KeepTheirOptionalFieldsWhenEncodedAgain) {
    expectSameWhenEncodedAgain<SignedData>("02 01 01  31 00  30 00  31 00");
    expectSameWhenEncodedAgain<SignedData>(
        "02 01 01  31 00  30 00  A0 02 30 00  A1 02 30 00  31 00");
    expectSameWhenEncodedAgain<SignerInfo>("02 01 01  30 00" + kAlgorithm + "A0 02 30 00" +
                                           kAlgorithm + "04 01 55  A1 02 30 00");
    expectSameWhenEncodedAgain<EnvelopedData>("02 01 02  A0 02 05 00  31 00  30 00  A1 02 30 00");
    expectSameWhenEncodedAgain<ContentInfo>(kPkcs7Type + "01");
    expectSameWhenEncodedAgain<ContentInfo>(kPkcs7Type + "01  A0 03 04 01 55");
    expectSameWhenEncodedAgain<PBKDF2_params>("04 01 55  02 02 07 D0  02 01 10" + kAlgorithm);
    expectSameWhenEncodedAgain<SafeBag>("06 01 2a  A0 04 30 02 05 00  31 00");
    expectSameWhenEncodedAgain<CertBag>("06 01 2a  A0 03 04 01 55");
}

TEST(Structures, WriteTheirDefaults) {
    EXPECT_EQ(decodeAs<AlgorithmIdentifier>(sequenceOf("06 01 2a"))->encode(), octets(kAlgorithm));
    EXPECT_EQ(decodeAs<AlgorithmIdentifier>(sequenceOf("06 01 2a 04 00 04 00"))->encode(),
              octets(kAlgorithm));
    EXPECT_EQ(decodeAs<MacData>(sequenceOf("30 00  04 01 55"))->encode(),
              sequenceOf("30 00  04 01 55  02 01 01"));
}

TEST(Structures, RefuseOtherShapes) {
    EXPECT_FALSE(decodeAs<IssuerAndSerialNumber>(sequenceOf("30 00  04 01 07")));
    EXPECT_FALSE(decodeAs<IssuerAndSerialNumber>(sequenceOf("30 00  02 01 07  05 00")));
    EXPECT_FALSE(decodeAs<PBKDF2_params>(sequenceOf("04 01 55  02 01 01" + kAlgorithm)));
    EXPECT_FALSE(decodeAs<EnvelopedData>(sequenceOf("02 01 00  A2 00  31 00  30 00")));
    EXPECT_FALSE(decodeAs<ContentInfo>(sequenceOf(kPkcs7Type + "07  A0 02 30 00")));
    EXPECT_FALSE(decodeAs<SignerInfo>(
        sequenceOf("02 01 01  81 01 55" + kAlgorithm + kAlgorithm + "04 01 55")));
    EXPECT_FALSE(decodeAs<EncapsulatedContentInfo>(sequenceOf("06 01 2a  A0 02 30 00")));
}

TEST(Collection, KeepsItsOrderAndItsCapacity) {
    SignerInfos signers;
    EXPECT_EQ(signers.encode(), octets("31 00"));
    for (int i = kPkcsCapacity; i > 0; --i) EXPECT_TRUE(signers.addElement(encodeInteger(i)));
    EXPECT_FALSE(signers.addElement(encodeInteger(0)));

    const auto full = decodeAs<SignerInfos>(signers.encode());
    EXPECT_EQ(full->getCount(), kPkcsCapacity);
    EXPECT_EQ(full->getElement(kPkcsCapacity - 1), encodeInteger(1));
    EXPECT_TRUE(full->getElement(kPkcsCapacity).empty());
    EXPECT_FALSE(decodeAs<SignerInfos>(encodeSet({contentOf(signers.encode()), encodeNull()})));
}

TEST(ContentInfo, TakesABareStructureAsItsContent) {
    const OctetArray bare = sequenceOf("02 01 01  31 00  30 00  31 00");
    const auto info = decodeAs<ContentInfo>(bare);
    EXPECT_EQ(info->getContentType(), "");
    EXPECT_EQ(info->getContent(), bare);
}

TEST(EncryptedContentInfo, ReadsBothFormsOfItsContent) {
    for (const char* content : {"80 02 55 66", "A0 04 04 02 55 66"}) {
        const auto info =
            decodeAs<EncryptedContentInfo>(sequenceOf("06 01 2a" + kAlgorithm + content));
        EXPECT_EQ(info->getEncryptedContent(), octets("55 66"));
    }
}

TEST(KeyIdentifiers, NameSignersAndRecipients) {
    const auto signer = decodeAs<SignerInfo>(
        sequenceOf("02 01 03  80 01 55" + kAlgorithm + kAlgorithm + "04 01 66"));
    EXPECT_TRUE(signer->getSid().empty());
    EXPECT_EQ(signer->getSubjectKeyIdentifier(), octets("55"));

    RecipientIdentifier recipient;
    recipient.setValue(octets("04 01 55"), RecipientIdentifier::Kind::kSubjectKeyIdentifier);
    EXPECT_EQ(recipient.encode(), octets("80 01 55"));
}

}  // namespace
}  // namespace vrpki::test
