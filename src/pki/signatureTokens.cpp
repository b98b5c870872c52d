/*
 * Checks signed token lists in two stages. First the signature is checked against a certificate,
 * and only then is the token list handed out; after that, data and names are checked against the
 * tokens in it. Each stage returns at its first failure with a code of its own, so the order of
 * the checks decides which code a caller sees.
 */
#include "pki/signatureTokens.h"

#include "asn1/types/common.h"
#include "pki/certificates.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

// The first elements of a SEQUENCE. Further ones are ignored, and a missing one reads as the last.
template <class... Fields>
int decodeLeadingFields(const OctetArray& der, Fields&... fields) {
    const auto sequence = decodeSequence(der);
    int index = 0;
    // The fold runs from left to right, so the first field gets element 0, the next element 1, and
    // so on. It stops at the first field that fails, and the later ones keep their old values.
    return decodeResult(sequence && (decodeInto(fields, sequence->getElement(index++)) && ...));
}

ctSignatureValue::Result verifySignature(const stSignatureValue& list,
                                         const OctetArray& publicKey) {
    using enum ctSignatureValue::Result;
    const auto algorithm = decodeAs<AlgorithmIdentifier>(list.getSignatureAlgorithm());
    if (!algorithm) return kBadSignatureAlgorithm;
    if (!oid::startsAs(algorithm->getAlgorithm(), oid::kSha1WithRsa)) return kUnsupportedSignature;

    const SignedDigest opened =
        openSignature(CryptoAlgorithmId::kRsa2048, publicKey, list.getSignature());
    // This overload of openSignature is told the key size and reports only three faults: the RSA
    // failure here, and an empty block or an unreadable DigestInfo, which both become
    // kBadDigestInfo.
    if (opened.fault == SignedDigest::Fault::kRsaFailed) return kRsaFailed;
    if (!opened.ok()) return kBadDigestInfo;
    // The content is hashed as the bytes that arrived. Decoding it and encoding it again could
    // change them and break a good signature.
    const OctetArray digest = digestOf(CryptoAlgorithmId::kSha1, list.getContent());
    if (digest.empty()) return kHashingFailed;
    return opened.matches(digest) ? kOk : kDigestMismatch;
}

ctSignatureToken::Result verifyDigest(const stSignatureToken& token, const OctetArray& data) {
    using enum ctSignatureToken::Result;
    const auto algorithm = decodeAs<AlgorithmIdentifier>(token.getHashAlgorithm());
    if (!algorithm) return kBadHashAlgorithm;
    if (!oid::startsAs(algorithm->getAlgorithm(), oid::kSha1)) return kUnsupportedHash;
    const OctetArray digest = digestOf(CryptoAlgorithmId::kSha1, data);
    // The test for an empty digest keeps a failed hashing from matching a token whose hash value
    // is empty. Such a failure is reported as a mismatch.
    return !digest.empty() && digest == token.getHashValue() ? kOk : kDigestMismatch;
}

}  // namespace

int stSignatureValue::decode(const OctetArray& der) {
    return decodeLeadingFields(der, content_, signatureAlgorithm_, signer_, signature_);
}

int stSignatureToken::decode(const OctetArray& der) {
    return decodeLeadingFields(der, name_, hashAlgorithm_, hashValue_);
}

ctSignatureValue::Result ctSignatureValue::verifySignatureValue(const OctetArray& certificate,
                                                                const OctetArray& signedList,
                                                                OctetArray& tokenList) {
    if (certificate.empty()) return kEmptyCertificate;
    if (signedList.empty()) return kEmptySignedList;
    const DecodedCertificate signer(certificate);
    if (signer.fault() == DecodedCertificate::Fault::kCertificate) return kBadCertificate;
    if (!signer.ok()) return kBadTbsCertificate;

    const auto list = decodeAs<stSignatureValue>(signedList);
    if (!list) return kBadSignedList;
    // Ties the list to this certificate: the issuer and serial number it names must equal those of
    // the certificate, byte for byte.
    if (list->getSigner() != signer.issuerAndSerialNumber()) return kOtherSigner;
    // kOk is 0, so the branch is entered only on a failure. A certificate whose public key cannot
    // be had passes an empty key on.
    if (const Result failure = verifySignature(*list, signer.publicKey().value_or(OctetArray()))) {
        return failure;
    }
    // The output is written only here, after every check, so on a failure the caller's array stays
    // as it was.
    tokenList = list->getContent();
    return kOk;
}

ctSignatureToken::Result ctSignatureToken::verifyToken(const OctetArray& tokenList,
                                                       std::string_view name,
                                                       const OctetArray& data) {
    if (tokenList.empty()) return kEmptyList;
    if (data.empty()) return kEmptyData;
    const auto tokens = decodeSequence(tokenList);
    if (!tokens) return kBadList;
    for (const OctetArray& element : tokens->elements()) {
        const auto token = decodeAs<stSignatureToken>(element);
        // An unreadable token ends the search even if the wanted one stands behind it. Tokens
        // after the match are not decoded.
        if (!token) return kBadToken;
        if (token->getName() == name) return verifyDigest(*token, data);
    }
    return kNoSuchToken;
}

ctSignatureToken::Result ctSignatureToken::checkTokenNames(const OctetArray& tokenList,
                                                           std::string_view allowedNames) {
    if (tokenList.empty()) return kEmptyList;
    const auto tokens = decodeSequence(tokenList);
    if (!tokens) return kBadList;
    for (const OctetArray& element : tokens->elements()) {
        const auto token = decodeAs<stSignatureToken>(element);
        if (!token) return kBadToken;
        // A plain text search: with "ab,cd" allowed, the name "b" passes and "ac" does not.
        if (allowedNames.find(token->getName()) == std::string_view::npos) return kNameNotAllowed;
    }
    return kOk;
}

}  // namespace vrpki
