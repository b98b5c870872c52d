/*
 * Renews a certificate, with the old key signing both the request and the confirmation.
 * setOldCertAndKey comes first, then the general message, the key update request, its response and
 * the confirmation. They share one header that each step adjusts for itself, so a change of order
 * can leave a field from another step in a message.
 */
#include "cmp/ctUpDate.h"

#include "cmp/messages/requests.h"
#include "cmp/protection.h"

namespace vrpki {
namespace {

OctetArray encodeOldCertId(const TBSCertificate& old) {
    stCertId id;
    id.setIssuer(encodeDirectoryName(old.getIssuer()));
    id.setSerialNumber(encodeElement(der::kInteger, old.getSerialNumber()));
    return encodeOnlyAttribute(oid::kOldCertId, id.encode());
}

}  // namespace

void ctUpDate::setOldCertAndKey(const OctetArray& certificate, const OctetArray& privateKey) {
    old_ = DecodedCertificate(certificate);
    oldKey_ = privateKey;
}

OctetArray ctUpDate::makeGeneralMessage() {
    if (!old_.ok()) return {};
    header_.setSender(encodeDirectoryName(old_.tbs().getSubject()));
    // The serial number travels as hexadecimal text: the bytes 01 A2 become "01a2".
    header_.setSenderKID(ctBinToStr::binToStr(old_.tbs().getSerialNumber()));
    return makeGenm();
}

OctetArray ctUpDate::makeKeyUpdateRequest() {
    if (!hasRsaKey(old_)) return {};
    // Clears the serial number that makeGeneralMessage left in the shared header.
    header_.setSenderKID({});
    const auto body = makeRequestBody({
        .type = stPKIBody::Type::kKur,
        .keySize = parameters_.rsaSize().value_or(CryptoAlgorithmId::kRsa2048),
        .proofAlgorithm = oldAlgorithm(),
        .controls = encodeOldCertId(old_.tbs()),
    });
    return body ? encodeSignedMessage(header_, *body, oldKey_, oldAlgorithm()) : OctetArray();
}

bool ctUpDate::parseKeyUpdateResponse(const OctetArray& der) {
    const auto message = decodeAs<stPKIMessage>(der);
    if (!message) return false;
    const auto content = readCertRep(message->getBody(), TextForm::kCp949);
    const auto caPubs = content ? decodeAs<Certificates>(content->getCaPubs()) : std::nullopt;
    if (!caPubs) return false;

    // Only when no signer is known yet is the second certificate of caPubs taken.
    if (signerCertificate_.empty()) signerCertificate_ = caPubs->getElement(1);
    // The order matters: the header and the new certificates are not accepted until the signature
    // has matched.
    return isSignedBy(*message, signerCertificate_) && acceptHeader(message->getHeader()) &&
           acceptCertificates(*content, TextForm::kCp949);
}

OctetArray ctUpDate::makeConfirm() {
    header_.setSender(encodeBlankName());
    const auto algorithm =
        parameters_.signatureOid(CaParameterSet::LetterCase::kAny, oldAlgorithm());
    return encodeSignedMessage(header_, makeConfirmBody(), oldKey_, algorithm);
}

}  // namespace vrpki
