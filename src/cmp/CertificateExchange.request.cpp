/*
 * Builds the body of a certificate request for one or two new RSA key pairs. makeRequestBody first
 * has the encrypted virtual ID made and the header stamped, then calls requestPair for each pair,
 * which generates the keys, signs a proof of possession and wraps both into one CertReqMsg. R, the
 * nonce and the key pairs stay in members after the call, so the reply has to be read by the same
 * object before another request replaces them. The helpers report failure as an empty array, and
 * makeRequestBody turns that into no body at all.
 */
#include "cmp/CertificateExchange.h"
#include "asn1/times.h"
#include "cmp/messages/requests.h"
#include "cmp/protection.h"
#include "crypto/CryptoAsymmetric.h"
#include "pki/CtEncrypedVID.h"
#include "pki/PrivateKeyInfo.h"

// The body of an ir or a kur.
namespace vrpki {
namespace {

// These become the certReqId values. acceptCertificates reads the reply by position, signing first
// and key management second, so the order in which makeRequestBody adds the requests has to stay
// in step with it.
constexpr int kSigningRequestId = 0;
constexpr int kKmRequestId = 1;

// The template names nothing but the public key. The controls are empty except for the signing
// request of a kur, which carries the old certificate's ID there.
OctetArray encodeCertRequest(int id, const OctetArray& keyInfo, const OctetArray& controls) {
    stCertTemplate certTemplate;
    certTemplate.setPublicKey(keyInfo);
    stCertRequest request;
    request.setCertReqId(id);
    request.setCertTemplate(certTemplate.encode());
    request.setControls(controls);
    return request.encode();
}

// The plain MD5 identifier, which names no signature, stands for a proof without one.
OctetArray provePossession(const OctetArray& privateKey, const OctetArray& keyInfo,
                           oid::Text algorithm) {
    stPOPOSigningKeyInput input;
    input.setAuthInfo(encodeBlankName(), stPOPOSigningKeyInput::Kind::kSender);
    input.setPublicKey(keyInfo);
    // Encoded once and used twice, as the data to sign and as the poposkInput sent along, so the
    // CA checks exactly the bytes that were signed.
    const OctetArray signedPart = input.encode();
    const OctetArray signature = signWith(privateKey, algorithm, signedPart);
    if (signature.empty() && !oid::startsAs(algorithm, oid::kMd5)) return {};

    stPOPOSigningKey signingKey;
    signingKey.setPoposkInput(signedPart);
    signingKey.setAlgorithmIdentifier(algorithm);
    signingKey.setSignature(signature, 0);
    stProofOfPossession proof;
    proof.setContent(signingKey.encode(), stProofOfPossession::Kind::kSignature);
    return proof.encode();
}

}  // namespace

bool CertificateExchange::hasRsaKey(const DecodedCertificate& certificate) {
    const auto keyInfo =
        decodeAs<SubjectPublicKeyInfo>(certificate.tbs().getSubjectPublicKeyInfo());
    // Both request makers ask this before any key is generated: for an ir of the CA certificate,
    // for a kur of the old one.
    return certificate.ok() && keyInfo && keyInfo->getAlgorithm() == oid::kRsaEncryption;
}

std::optional<stPKIBody> CertificateExchange::makeRequestBody(const RequestTerms& terms) {
    // The steps that need no new key come first, so an unusable CA certificate or a failing random
    // generator ends the request before the costly key generation.
    const OctetArray regInfo = makeRegInfo();
    if (regInfo.empty() || !stampHeader()) return {};

    stCertReqMessages requests;
    const auto add = [&](const OctetArray& der) {
        // An empty array is requestPair's sign of failure and must not become an entry of the
        // list.
        return !der.empty() && requests.addCertReqMsg(der);
    };
    if (!add(requestPair(signing_, kSigningRequestId, terms, terms.controls, regInfo))) return {};
    // Only the signing request carries controls and regInfo.
    if (parameters_.wantsKmKey() && !add(requestPair(km_, kKmRequestId, terms, {}, {}))) return {};
    return stPKIBody(requests.encode(), terms.type);
}

// The time is Korean time although it ends in 'Z'. CAs rely on that.
bool CertificateExchange::stampHeader() {
    asnGeneralizedTime now;
    now.setCurrentTime();
    header_.setMessageTime(now.getTimeText());
    // A failed generator leaves this empty. The result then tells makeRequestBody to give up, so
    // the header is not sent with an empty nonce.
    senderNonce_ = ctMakeNonce::makeNonce(kNonceSize);
    header_.setSenderNonce(senderNonce_);
    return !senderNonce_.empty();
}

// Draws R, and encrypts it for the CA with the virtual ID that it makes.
OctetArray CertificateExchange::makeRegInfo() {
    const DecodedCertificate ca(caCertificate_);
    const auto caKey = ca.publicKey();
    randomNum_ = ctMakeNonce::makeNonce(kRandomNumSize);
    if (!ca.ok() || !caKey || randomNum_.empty()) return {};

    OctetArray vid;
    const auto result = CtEncrypedVID::makeEncryptedVid(identityNumber_.text(), randomNum_,
                                                        ca.issuerAndSerialNumber(), *caKey,
                                                        oid::kRsaEncryption, oid::kSha1, vid);
    return result == CtEncrypedVID::kOk ? encodeOnlyAttribute(oid::kEncryptedVid, vid)
                                        : OctetArray();
}

// Generates the pair and makes its CertReqMsg.
OctetArray CertificateExchange::requestPair(NewPair& pair, int id, const RequestTerms& terms,
                                            const OctetArray& controls, const OctetArray& regInfo) {
    // The public key stays in the pair because keepCertificate later accepts only a certificate
    // for that very key.
    if (!CryptoAsymmetric().generateKeyPair(terms.keySize, pair.privateKey, pair.publicKey)) {
        return {};
    }
    // The same SubjectPublicKeyInfo goes into the proof and into the template, which ties the
    // signature to the requested key.
    const OctetArray keyInfo =
        encodeSequence({encodeBareAlgorithm(oid::kRsaEncryption), encodeBitString(pair.publicKey)});
    const OctetArray proof = provePossession(pair.privateKey, keyInfo, terms.proofAlgorithm);
    if (proof.empty()) return {};

    stCertReqMsg message;
    message.setCertReq(encodeCertRequest(id, keyInfo, controls));
    message.setPop(proof);
    message.setRegInfo(regInfo);
    return message.encode();
}

}  // namespace vrpki
