#include "cmp/ctGeneralMessage.h"

#include "cmp/protection.h"

namespace vrpki {

void ctGeneralMessage::setRefNumAndAuthCode(std::string_view referenceNumber,
                                            std::string_view authCode) {
    header_.setSenderKID(OctetArray(referenceNumber));
    authCode_ = OctetArray(authCode);
}

OctetArray ctGeneralMessage::makeInitializationRequest() {
    const DecodedCertificate ca(caCertificate_);
    const auto keySize = parameters_.rsaSize();
    if (!hasRsaKey(ca) || !keySize) return {};

    const auto body = makeRequestBody({
        .type = stPKIBody::Type::kIr,
        .keySize = *keySize,
        .proofAlgorithm = parameters_.signatureOid(CaParameterSet::LetterCase::kExact,
                                                   ca.certificate().getSignatureAlgorithm()),
        .controls = {},
    });
    return body ? encodeMacMessage(header_, *body, authCode_) : OctetArray();
}

bool ctGeneralMessage::parseInitializationResponse(const OctetArray& der) {
    const auto message = decodeAs<stPKIMessage>(der);
    if (!message || !acceptHeader(message->getHeader())) return false;
    const auto content = readCertRep(message->getBody(), TextForm::kAsSent);
    return content && acceptCertificates(*content, TextForm::kAsSent);
}

// CAs expect the code itself as senderKID; by now it is spent. A MAC under the key that came with
// the key-management certificate shows that the client could open it.
OctetArray ctGeneralMessage::makeConfirm() {
    header_.setSenderKID(authCode_);
    const OctetArray secret =
        parameters_.wantsKmKey() ? ctBinToStr::binToStr(kmSymmetricKey_) : authCode_;
    return encodeMacMessage(header_, makeConfirmBody(), secret);
}

}  // namespace vrpki
