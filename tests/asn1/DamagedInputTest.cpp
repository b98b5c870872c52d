/*
 * Feeds the ASN.1 decoders with real structures that are cut, damaged or nested very deeply, and
 * checks that they return one of their known results. partsOf breaks a fixture into its elements,
 * the first test spoils each of them near its ends, and decodeWithEveryClass hands every variant
 * to all the structure decoders and value classes. Mostly the decoded values are not checked; what
 * counts is that each call returns and stays within its input. The last test is stricter and
 * demands that a shortened certificate or CRL is refused.
 */
#include <gtest/gtest.h>

#include <set>

#include "asn1/strings.h"
#include "asn1/types/certificate.h"
#include "asn1/types/content.h"
#include "asn1/types/distribution.h"
#include "asn1/types/envelopedData.h"
#include "asn1/types/extensions.h"
#include "asn1/types/names.h"
#include "asn1/types/pkcs1.h"
#include "asn1/types/pkcs12.h"
#include "asn1/types/pkcs5.h"
#include "asn1/types/policies.h"
#include "asn1/types/signedData.h"
#include "support/files.h"
#include "support/octets.h"

// Every decoder on every part of real structures, whole, cut short and with damaged bytes. The
// sanitizers watch each input in a block of its own, so a read beyond it would be reported.
namespace vrpki::test {
namespace {

// Decodes, then reads what is only taken apart when asked for.
template <class Type>
int decodeWith(const OctetArray& der) {
    Type object;
    const int result = object.decode(der);
    // The getters run even if decode has failed, so they must cope with whatever that leaves in
    // the object. The constexpr condition drops the call for types that need not have such a
    // member.
    if constexpr (std::is_same_v<Type, Certificate>) object.getSubjectPublicKey();
    if constexpr (std::is_same_v<Type, OtherName>) object.getValue();
    return result;
}

using Decoder = int (*)(const OctetArray&);

// One signature for all lets a single loop run them. A type belongs here only if its decode
// returns nothing but kDecoded or kDecodeFailed, which is what that loop asserts.
constexpr Decoder kStructureDecoders[] = {
    decodeWith<Certificate>,
    decodeWith<TBSCertificate>,
    decodeWith<Validity>,
    decodeWith<Time>,
    decodeWith<SubjectPublicKeyInfo>,
    decodeWith<CertificateList>,
    decodeWith<TBSCertList>,
    decodeWith<AlgorithmIdentifier>,
    decodeWith<Attribute>,
    decodeWith<Attributes>,
    decodeWith<IssuerAndSerialNumber>,
    decodeWith<AttributeTypeAndValue>,
    decodeWith<RelativeDistinguishedName>,
    decodeWith<Name>,
    decodeWith<OtherName>,
    decodeWith<GeneralName>,
    decodeWith<GeneralNames>,
    decodeWith<Extension>,
    decodeWith<Extensions>,
    decodeWith<KeyUsage>,
    decodeWith<PolicyConstraints>,
    decodeWith<ExtKeyUsageSyntax>,
    decodeWith<AuthorityKeyIdentifier>,
    decodeWith<DistributionPoint>,
    decodeWith<DistributionPointName>,
    decodeWith<CRLDistributionPoints>,
    decodeWith<issuingDistributionPoint>,
    decodeWith<AccessDescription>,
    decodeWith<PolicyInformation>,
    decodeWith<PolicyQualifierInfo>,
    decodeWith<UserNotice>,
    decodeWith<certificatePolicies>,
    decodeWith<DigestInfo>,
    decodeWith<RSAPrivateKey>,
    decodeWith<RSAPublicKey>,
    decodeWith<SignedData>,
    decodeWith<SignerInfo>,
    decodeWith<SignerInfos>,
    decodeWith<EncapsulatedContentInfo>,
    decodeWith<EnvelopedData>,
    decodeWith<RecipientInfos>,
    decodeWith<KeyTransRecipientInfo>,
    decodeWith<PBEParameter>,
    decodeWith<PBKDF2_params>,
    decodeWith<PBES2_params>,
    decodeWith<EncryptedPrivateKeyInfo>,
    decodeWith<ContentInfo>,
    decodeWith<EncryptedContentInfo>,
    decodeWith<EncryptedData>,
    decodeWith<PFX>,
    decodeWith<MacData>,
    decodeWith<AuthenticatedSafe>,
    decodeWith<SafeBag>,
    decodeWith<CertBag>,
    decodeWith<PKCS12Attribute>,
};

// The value classes, with what they make of their content.
void decodeAsValues(const OctetArray& der) {
    asnTypeValue any;
    if (!der.empty()) any.doASNDecoding(der);  // of no input, it writes a line
    // The result of the decoding above is ignored, so this also runs on an object that was given
    // nothing or refused its input.
    any.resolveTagging(asnTagMode::kExplicit);
    asnObjectIdentifier identifier;
    if (identifier.doASNDecoding(der) == kDecoded) identifier.getOIDValue();
    asnUTF8String().decodeToCP949(der);
    asnBMPString().decodeToCP949(der);
    asnBitString bits;
    if (bits.doASNDecoding(der) == kDecoded) bits.getBitStringValue();
    for (const OctetArray& element :
         decodeAs<asnSequence>(der).value_or(asnSequence()).elements()) {
        // Even an element without content has a tag and a length, so an empty one would mean that
        // the sequence was split wrongly. Input that is no sequence gives an empty one and skips
        // the loop.
        EXPECT_FALSE(element.empty());
    }
    // The results are dropped, because either outcome is acceptable for damaged input.
    explicitUnwrap<asnSequence>(der);
    implicitUnwrap<asnSet>(der);
}

void decodeWithEveryClass(Bytes input) {
    const OctetArray der(input);  // a block of its own
    for (const Decoder decoder : kStructureDecoders) {
        const int result = decoder(der);
        ASSERT_TRUE(result == kDecoded || result == kDecodeFailed) << result << " " << hex(input);
    }
    // This class stands outside the table because it has a third valid result, kAsnEmptySequence,
    // which the loop above would report as a failure.
    const int constraints = BasicConstraints().decode(der);
    ASSERT_TRUE(constraints == kDecoded || constraints == kDecodeFailed ||
                constraints == kAsnEmptySequence);
    decodeAsValues(der);
}

// The structure and every element inside it, also those that OCTET and BIT STRINGs carry.
std::set<Blob> partsOf(const Blob& structure) {
    std::set<Blob> parts;
    // These are views into structure, which must outlive the loop; the set receives copies, so the
    // result does not depend on the argument.
    std::vector<Bytes> waiting = {structure};
    while (!waiting.empty()) {
        const Bytes part = waiting.back();
        waiting.pop_back();
        // Equal parts, such as a repeated algorithm identifier, are taken apart and later tested
        // only once.
        if (!parts.insert(blob(part)).second) continue;
        const auto element = der::readExactly(part);
        // Content that is no element still counts as a part, but has nothing inside to follow.
        if (!element) continue;
        Bytes content = element->content;
        // The first content byte of a BIT STRING counts its unused bits, so a structure carried
        // inside starts one byte later.
        if (element->tag == der::kBitString && !content.empty()) content = content.subspan(1);
        for (const der::Element& inner : der::Reader(content)) waiting.push_back(inner.encoding);
    }
    return parts;
}

// A part is cut and damaged near its ends alone: its insides are parts of their own.
TEST(DamagedInput, EveryCutAndEveryDamagedByteIsReadWithinBounds) {
    constexpr uint8_t kDamage[] = {0x00, 0x84, 0xFF};
    constexpr size_t kEnd = 16;
    for (const char* file :
         {"pki/alice-sign.der", "pki/ca.crl", "pki/alice-sign.rsa", "keys/chain.pfx",
          "keys/pbes2-seed.key", "pkcs7/alice.p7s", "pkcs7/two-recipients.p7m"}) {
        SCOPED_TRACE(file);
        for (const Blob& part : partsOf(fixture(file))) {
            // For a part of 100 bytes this holds for 0 to 15 and from 85 up, which makes 32 cuts
            // and 31 damaged positions. Parts of up to 31 bytes are covered completely.
            const auto nearAnEnd = [&](size_t i) { return i < kEnd || i + kEnd > part.size(); };
            // Both bounds are included: size 0 is the empty input and part.size() the undamaged
            // part.
            for (size_t size = 0; size <= part.size(); ++size) {
                if (nearAnEnd(size)) decodeWithEveryClass(Bytes(part).first(size));
            }
            for (size_t i = 0; i < part.size(); ++i) {
                if (!nearAnEnd(i)) continue;
                // A fresh copy for each position keeps the damage to a single byte; the three
                // values overwrite one another in the same place.
                Blob damaged = part;
                for (const uint8_t byte : kDamage) {
                    damaged[i] = byte;
                    decodeWithEveryClass(damaged);
                }
            }
            // A failed ASSERT leaves only the helper function it stands in, so the test has to
            // stop itself here.
            if (HasFatalFailure()) return;
        }
    }
}

// No decoder descends on its own, so depth costs nothing.
TEST(DamagedInput, DeepNestingIsReadOneLevelAtATime) {
    // The bytes of a NULL element, last one first. Building the nest backwards turns each new
    // outer header into an append, where inserting at the front would move all the bytes 200,000
    // times.
    Blob reversed = {0x00, der::kNull};
    for (int depth = 0; depth < 200'000; ++depth) {
        // Each header encloses everything written so far, so the first has length 2. The last
        // depth, 199,999, is odd, which makes the outermost element the SEQUENCE that the final
        // check decodes.
        const der::Header header(depth % 2 ? der::kSequence : der::constructedTag(0),
                                 reversed.size());
        reversed.insert(reversed.end(), header.bytes().rbegin(), header.bytes().rend());
    }
    const Blob nested(reversed.rbegin(), reversed.rend());
    decodeWithEveryClass(nested);
    EXPECT_EQ(decodeAs<asnSequence>(OctetArray(nested))->getElementCount(), 1);
}

TEST(DamagedInput, ACutStructureNeverDecodes) {
    const Blob certificate = fixture("pki/alice-sign.der");
    const Blob crl = fixture("pki/ca.crl");
    // The full size is left out, since only there does the length in the outer header match the
    // bytes present.
    for (size_t size = 0; size < certificate.size(); ++size) {
        ASSERT_NE(decodeWith<Certificate>(OctetArray(Bytes(certificate).first(size))), kDecoded);
    }
    for (size_t size = 0; size < crl.size(); ++size) {
        ASSERT_NE(decodeWith<CertificateList>(OctetArray(Bytes(crl).first(size))), kDecoded);
    }
}

}  // namespace
}  // namespace vrpki::test
