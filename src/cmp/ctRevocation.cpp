/*
 * Makes the signed request that revokes one or two certificates, and turns the reply into a
 * verdict. setCertAndKey must come first, and one object has to serve both request and reply,
 * because the reply is checked against the nonce of the last request. An empty key-management
 * certificate steers both halves: the request then repeats the signing certificate, and the
 * reply's second status is ignored.
 */
#include "cmp/ctRevocation.h"

#include "asn1/types/distribution.h"
#include "cmp/headers.h"
#include "cmp/messages/contents.h"
#include "cmp/messages/requests.h"
#include "cmp/protection.h"
#include "pki/certificates.h"

namespace vrpki {
namespace {

OctetArray encodeReason(std::string_view reason) {
    ReasonFlags flags;
    flags.setReason(0);
    for (int bit = 0; const std::string_view name : ctRevocation::kReasons) {
        ++bit;
        // The bit is counted up before the test, so "superseded", at index 3, gives bit 4. Text
        // after the name does no harm, and as no name begins with another, at most one matches. An
        // empty reason matches none.
        if (reason.starts_with(name)) flags.setReason(bit);
    }
    return flags.encode();
}

OctetArray encodeRevDetails(const DecodedCertificate& certificate, std::string_view reason) {
    stCertTemplate certTemplate;
    // The serial number is the only field set, so it alone tells the CA which certificate is
    // meant.
    certTemplate.setSerialNumber(certificate.tbs().getSerialNumber());
    stRevDetails details;
    details.setCertDetails(certTemplate.encode());
    details.setRevocationReason(encodeReason(reason));
    return details.encode();
}

std::optional<PKIStatusInfos> statusesOf(const stPKIMessage& message) {
    const auto body = decodeAs<stPKIBody>(message.getBody());
    const auto content = body ? decodeAs<stRevRepContent>(body->getContent()) : std::nullopt;
    if (!content) return {};
    return decodeAs<PKIStatusInfos>(content->getStatus());
}

bool isGranted(const OctetArray& der) {
    // A status that cannot be decoded counts as not granted.
    const auto status = decodeAs<stPKIStatusInfo>(der);
    return status && status->isGranted();
}

}  // namespace

void ctRevocation::setCertAndKey(const OctetArray& certificate, const OctetArray& kmCertificate,
                                 const OctetArray& privateKey) {
    certificate_ = certificate;
    kmCertificate_ = kmCertificate;
    privateKey_ = privateKey;
}

// CAs expect two entries, so a signing certificate on its own is named twice.
OctetArray ctRevocation::makeRevocationRequest(std::string_view reason) {
    const DecodedCertificate signing(certificate_);
    const auto second = kmCertificate_.empty() ? signing : DecodedCertificate(kmCertificate_);
    // Each call draws a new nonce, even one that then fails over a certificate, so a reply that
    // echoes an earlier nonce is refused from here on.
    senderNonce_ = ctMakeNonce::makeNonce(kNonceSize);
    if (!signing.ok() || !second.ok() || senderNonce_.empty()) return {};

    stPKIHeader header = blankHeader();
    header.setSender(encodeDirectoryName(signing.tbs().getSubject()));
    header.setSenderNonce(senderNonce_);
    stRevReqContent content;
    content.addRevDetails(encodeRevDetails(signing, reason));
    content.addRevDetails(encodeRevDetails(second, reason));
    const stPKIBody body{content.encode(), stPKIBody::Type::kRr};
    // The algorithm is the one with which the signing certificate itself was signed; the key is
    // the holder's.
    return encodeSignedMessageForAnyAlgorithm(header, body, privateKey_,
                                              signing.certificate().getSignatureAlgorithm());
}

ctRevocation::Verdict ctRevocation::parseRevocationResponse(const OctetArray& der) const {
    const auto message = decodeAs<stPKIMessage>(der);
    const auto header = message ? decodeAs<stPKIHeader>(message->getHeader()) : std::nullopt;
    if (!header || !answersNonce(*header, senderNonce_)) return Verdict::kRefused;
    const auto statuses = statusesOf(*message);
    // The signing certificate's status decides first. If it is not granted the verdict is
    // kRefused, and the second status is not looked at.
    if (!statuses || !isGranted(statuses->getElement(0))) return Verdict::kRefused;

    // Where the same certificate was named twice, a CA may well refuse the second time. A missing
    // status grants nothing.
    if (kmCertificate_.empty()) return Verdict::kRevoked;
    // The count is tested before the second element is read, so a reply with a single status ends
    // as kOnlySigningRevoked.
    return statuses->getCount() >= 2 && isGranted(statuses->getElement(1))
               ? Verdict::kRevoked
               : Verdict::kOnlySigningRevoked;
}

}  // namespace vrpki
