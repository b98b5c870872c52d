// Verifying a SignedData. Either the fuzzed bytes are a whole message, or they are its content, a
// further certificate and further signed attributes, which are put together with Alice's
// certificate and signed with her key, with or without attributes, so that the signature holds
// and what follows it runs: the attributes, the certificate list and the handing out.
#include "asn1/types/common.h"
#include "fuzz.h"
#include "pki/CtSignedData.h"
#include "pki/certificates.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

// The value chosen indexes verified, and kKinds serves as both its size and the modulus for the
// first input byte, so it has to stay last.
enum Kind : uint8_t { kWhole, kSignedContent, kSignedAttributes, kKinds };

OctetArray algorithm(oid::Text identifier) {
    return encodeSequence({encodeOid(identifier), encodeNull()});
}

// Issuer and serial number are read from the same certificate that signedData puts in the list, so
// the signer's reference matches it.
OctetArray aliceAsSigner() {
    const DecodedCertificate alice(data("pki/alice-sign.der"));
    IssuerAndSerialNumber name;
    name.setIssuer(alice.tbs().getIssuer());
    name.setSerialNumber(alice.tbs().getSerialNumber());
    return name.encode();
}

// SignerInfo ::= SEQUENCE { version, issuerAndSerialNumber, digestAlgorithm,
//     authenticatedAttributes [0] IMPLICIT Attributes OPTIONAL, digestEncryptionAlgorithm,
//     encryptedDigest OCTET STRING }
OctetArray signerInfo(const OctetArray& content, const OctetArray* moreAttributes) {
    const OctetArray digest = digestOf(CryptoAlgorithmId::kSha256, content);
    OctetArray attributes;
    OctetArray signature;
    // A null pointer, not an empty array, means no attributes: an empty fuzzed part still gives a
    // signed set that holds messageDigest alone.
    if (moreAttributes) {
        const OctetArray messageDigest = encodeSequence(
            {encodeOid(oid::kMessageDigest), encodeSet({encodeOctetString(digest)})});
        attributes = encodeSet({messageDigest, *moreAttributes});
        // CMS signs the attributes under their SET OF tag, not under the [0] they are sent with.
        // Signing therefore comes before the retagging; in the other order the signature would not
        // hold.
        signature = signWith("alice-sign.rsa", attributes);
        attributes = implicitTag(0, attributes);
    } else {
        signature = signWith("alice-sign.rsa", content);
    }
    // Without attributes the array is still empty here and adds no bytes, which is how the
    // optional field is left out.
    return encodeSequence({encodeInteger(1), aliceAsSigner(), algorithm(oid::kSha256), attributes,
                           algorithm(oid::kRsaEncryption), encodeOctetString(signature)});
}

OctetArray signedData(const OctetArray& content, const OctetArray& moreCertificate,
                      const OctetArray* moreAttributes) {
    const OctetArray inner =
        encodeSequence({encodeOid(oid::kData), explicitTag(0, encodeOctetString(content))});
    const OctetArray certificates =
        implicitTag(0, encodeSet({moreCertificate, data("pki/alice-sign.der")}));
    const OctetArray body =
        encodeSequence({encodeInteger(1), encodeSet({algorithm(oid::kSha256)}), inner, certificates,
                        encodeSet({signerInfo(content, moreAttributes)})});
    return encodeSequence({encodeOid(oid::kSignedData), explicitTag(0, body)});
}

// In the order of Kind, whose values index it.
Tally verified[kKinds] = {Tally("whole message"), Tally("signed content"),
                          Tally("signed attributes")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    OctetArray message;
    if (kind == kWhole) {
        message = input.rest();
    } else {
        // Both parts are taken for either signed kind, even though kSignedContent drops the
        // attributes. A first byte changed from 1 to 2 thus leaves the rest of the input with the
        // same meaning.
        const OctetArray attributes = input.part();
        const OctetArray certificate = input.part();
        const OctetArray content = input.rest();
        if (content.empty()) return 0;
        message =
            signedData(content, certificate, kind == kSignedAttributes ? &attributes : nullptr);
    }

    CtSignedData verifier;
    const CtSignedData::Result result = verifier.verifySignedData(message);
    verified[kind](result);

    Context context;
    BytesOutput content;
    if (VRPK_VerifySignature(context, message.bytes().data(), lengthOf(message), &content.data,
                             &content.length) == VRPK_OK) {
        const uint32_t count = VRPK_GetSignedDataCertCount(context);
        // Runs from one below zero up to the count itself: a count of 2 gives -1, 0, 1 and 2. The
        // cast matters, since compared with an unsigned count -1 would become 4294967295 and the
        // loop would end before its first call.
        for (int32_t index = -1; index <= static_cast<int32_t>(count); ++index) {
            BytesOutput certificate;
            VRPK_GetSignedDataCertificate(context, index, &certificate.data, &certificate.length);
        }
    }
    const OctetArray& detached = data("pkcs7/content.txt");
    // Runs whatever the outcome above, in the same context, with fixed content in place of the
    // message's own.
    VRPK_VerifySignatureNoContent(context, message.bytes().data(), lengthOf(message),
                                  detached.bytes().data(), lengthOf(detached));
    return 0;
}
