/*
 * Encodes and decodes the CMP message types directly, on DER written out in hex. Most tests decode
 * a short SEQUENCE and check which elements were taken, which were skipped and which make the
 * whole decoding fail; the others set fields and compare the encoding, where an empty result
 * stands for failure. Together they fix how lenient each type is: an unknown element is often
 * passed over, while a known one with a malformed content is refused.
 */
#include <gtest/gtest.h>

#include "cmp/messages/contents.h"
#include "cmp/messages/message.h"
#include "cmp/messages/requests.h"
#include "cmp/messages/responses.h"
#include "support/octets.h"

// The test CA checks the usual messages. Here are the forms that it neither sends nor receives.
namespace vrpki::test {
namespace {

// Works out the outer length, so that the hex in the tests holds only the content.
OctetArray sequence(std::string_view hexContent) {
    return OctetArray(tlv(0x30, {unhex(hexContent)}));
}

// For input that must decode, since value() throws when there is no result. Tests that expect a
// refusal call decodeAs themselves.
template <class Type>
Type decoded(const OctetArray& der) {
    return decodeAs<Type>(der).value();
}

constexpr const char* kFullHeader =
    "020101 810161 810162 a011180f 3230323630313032303330343035 5a a10530030601 2a a203040102"
    "a303040103 a403040104 a503040105 a603040106 a70530030c0174 a8043002 0500";

TEST(PkiHeader, TagsEveryFieldExplicitlyAndReadsItBack) {
    stPKIHeader header;
    header.setPvno(1);
    header.setSender(octets("810161"));
    header.setRecipient(octets("810162"));
    // Fourteen digits go in and fifteen characters come out (18 0f): the encoding adds the final
    // Z.
    header.setMessageTime(OctetArray("20260102030405"));
    header.setProtectionAlg(sequence("06012a"));
    header.setSenderKID(octets("02"));
    header.setRecipKID(octets("03"));
    header.setTransactionID(octets("04"));
    header.setSenderNonce(octets("05"));
    // Unlike the key identifiers and the sender's nonce, which are given as bare content, this
    // nonce is given as a whole OCTET STRING element, 04 01 06.
    header.setRecipNonce(octets("040106"));
    header.setFreeText(sequence("0c0174"));
    header.setGeneralInfo(sequence("0500"));
    EXPECT_EQ(header.encode(), sequence(kFullHeader));
    EXPECT_EQ(decoded<stPKIHeader>(sequence(kFullHeader)).encode(), sequence(kFullHeader));

    // An INTEGER in place of the OCTET STRING voids the whole header instead of dropping the one
    // field.
    header.setRecipNonce(octets("020106"));
    EXPECT_TRUE(header.encode().empty());
}

TEST(PkiMessage, ReadsTheTwoElementsAfterTheBody) {
    // The third element after the body, a NULL, is ignored.
    const auto full = decoded<stPKIMessage>(sequence("3000 a100 a004030200ff a10430020500 0500"));
    EXPECT_EQ(full.getProtection(), octets("030200ff"));
    EXPECT_EQ(full.getExtraCerts(), sequence("0500"));

    // Only two places after the body are looked at. Unknown elements fill both here, so the
    // protection in the third is not found.
    const auto late = decoded<stPKIMessage>(sequence("3000 a100 a5020500 30020500 a004030200ff"));
    EXPECT_FALSE(late.hasProtection());
    EXPECT_TRUE(decoded<stPKIMessage>(sequence("3000")).getBody().empty());
    // The protection needs its [0] around the BIT STRING, and a [0] must not be empty.
    EXPECT_FALSE(decodeAs<stPKIMessage>(sequence("3000 a100 030200ff")));
    EXPECT_FALSE(decodeAs<stPKIMessage>(sequence("3000 a100 a000")));
}

TEST(PkiBody, KnowsItsAlternatives) {
    using enum stPKIBody::Type;
    // The content is handed over in a SEQUENCE whose header gives way to the tag of the
    // alternative: 30 02 05 00 becomes b3 02 05 00. The NULL given for the genm has no such header
    // to replace, so nothing is encoded.
    EXPECT_EQ(stPKIBody(sequence("0500"), kConf).encode(), octets("b3020500"));
    EXPECT_TRUE(stPKIBody(octets("0500"), kGenm).encode().empty());
    EXPECT_EQ(decoded<stPKIBody>(octets("b3020500")).getType(), kConf);
    EXPECT_FALSE(decodeAs<stPKIBody>(octets("b600")));
    // An unknown tag is no error for the body; it only leaves the content empty.
    for (const char* other : {"b80430020500", "30020500"}) {
        EXPECT_TRUE(decoded<stPKIBody>(octets(other)).getContent().empty()) << other;
    }
}

TEST(PkiFreeText, GivesOnlyUtf8StringsAndAtMostTwenty) {
    stPKIFreeText text;
    // The PrintableString gives no text but keeps its index, so the UTF8String is still number 1.
    // Its three bytes come out as the two of CP949.
    ASSERT_EQ(text.decodeWithConversion(sequence("130161 0c03eab080")), kDecoded);
    EXPECT_TRUE(text.getText(0).empty());
    EXPECT_EQ(text.getText(1), octets("b0a1"));
    EXPECT_TRUE(text.getText(2).empty());
    EXPECT_FALSE(decodeAs<stPKIFreeText>(OctetArray(tlv(0x30, std::vector(21, unhex("0c00"))))));
}

TEST(PkiStatusInfo, IsGrantedByZeroAlone) {
    EXPECT_TRUE(decoded<stPKIStatusInfo>(sequence("020100")).isGranted());
    // In turn: another status, an INTEGER without content, 2^32, whose low 32 bits are all zero,
    // and a zero under the tag of an OCTET STRING.
    for (const char* status : {"020101", "0200", "02050100000000", "040100"}) {
        EXPECT_FALSE(decoded<stPKIStatusInfo>(sequence(status)).isGranted()) << status;
    }
    // The NULL between the status and its text is skipped, and the fields after it are still
    // found.
    const auto info = decoded<stPKIStatusInfo>(sequence("020102 0500 30020c00 030100"));
    EXPECT_EQ(info.getStatusString(), sequence("0c00"));
    EXPECT_TRUE(info.hasFailInfo());
}

TEST(Requests, EncodeAsNothingAroundAFieldThatIsNoSequence) {
    stCertTemplate certTemplate;
    certTemplate.setSerialNumber(octets("0123"));
    EXPECT_EQ(certTemplate.encode(), octets("3004 81020123"));
    // A template that silently lacked its key would ask for something else, so one bad field
    // empties the whole encoding.
    certTemplate.setPublicKey(octets("0500"));
    EXPECT_TRUE(certTemplate.encode().empty());

    stPOPOSigningKey signingKey;
    signingKey.setPoposkInput(octets("3000"));
    EXPECT_TRUE(signingKey.encode().empty());
    EXPECT_TRUE(stProofOfPossession().encode().empty());
}

TEST(Responses, SkipWhatTheyDoNotKnow) {
    // The INTEGER 5 in third place is skipped. A SEQUENCE there is the certified key pair, and so
    // an empty one is refused below.
    const auto response = decoded<stCertResponse>(sequence("020100 3003020100 020105 040100"));
    EXPECT_FALSE(response.hasCertifiedKeyPair());
    EXPECT_TRUE(response.hasRspInfo());
    EXPECT_FALSE(decodeAs<stCertResponse>(sequence("020100 3003020100 3000")));

    // Position decides for the first element: this a0 is the certificate's alternative and not a
    // private key, which would have the same tag further on.
    const auto pair = decoded<stCertifiedKeyPair>(sequence("a000 a2020500 a10430020500"));
    EXPECT_FALSE(pair.hasPrivateKey());
    EXPECT_TRUE(pair.hasPublicationInfo());
    EXPECT_TRUE(decoded<stCertOrEncCert>(octets("a20430020500")).getCertificate().empty());

    EXPECT_TRUE(decodeAs<stRevRepContent>(sequence("3000 a00430020500 a2020500")));
    EXPECT_FALSE(decodeAs<stRevRepContent>(sequence("3000 0500")));
    EXPECT_FALSE(decodeAs<stErrorMsgContent>(sequence("3000 020107 0500")));
    EXPECT_TRUE(decoded<stInfoTypeAndValue>(sequence("06012a 0500 0500")).getInfoValue().empty());
}

TEST(EncryptedValue, ReadsAnAlgorithmUnderEitherKindOfTag) {
    // The first form has the algorithm's fields directly under [1], the second keeps the SEQUENCE
    // inside it. Both must give the same SEQUENCE.
    for (const std::string algorithm : {"a105 06012a0500", "a107 3005 06012a0500"}) {
        const auto value = decoded<stEncryptedValue>(sequence(algorithm + "820200aa 030200bb"));
        EXPECT_EQ(value.getSymmAlg(), sequence("06012a0500"));
        // The encrypted key gets its BIT STRING tag back in place of 82, whereas the encrypted
        // value loses tag, length and the count of unused bits.
        EXPECT_EQ(value.getEncSymmKey(), octets("030200aa"));
        EXPECT_EQ(value.getEncValue(), octets("bb"));
    }
    EXPECT_FALSE(decodeAs<stEncryptedValue>(sequence("a100 030200bb")));
    EXPECT_FALSE(decodeAs<stEncryptedValue>(sequence("820200aa 0401bb")));
}

}  // namespace
}  // namespace vrpki::test
