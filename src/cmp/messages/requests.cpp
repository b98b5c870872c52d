#include "cmp/messages/requests.h"

#include "asn1/types/names.h"

namespace vrpki {

OctetArray stCertRequest::encode() const {
    return encodeSequence({certReqId_.doASNEncoding(), certTemplate_, controls_});
}

OctetArray stCertTemplate::encode() const {
    if (!isAbsentOr<asnSequence>(publicKey_)) return {};
    return encodeSequence({implicitTag(1, serialNumber_), implicitTag(6, publicKey_)});
}

void stCertTemplate::setSerialNumber(const OctetArray& content) {
    serialNumber_ = encodeElement(der::kInteger, content);
}

OctetArray stProofOfPossession::encode() const {
    if (!decodeSequence(content_)) return {};
    return implicitTag(static_cast<int>(kind_), content_);
}

void stProofOfPossession::setContent(const OctetArray& der, Kind kind) {
    content_ = der;
    kind_ = kind;
}

OctetArray stPOPOSigningKey::encode() const {
    if (!isAbsentOr<asnSequence>(poposkInput_)) return {};
    return encodeSequence(
        {implicitTag(0, poposkInput_), algorithmIdentifier_, signature_.doASNEncoding()});
}

void stPOPOSigningKey::setAlgorithmIdentifier(std::string_view oid) {
    algorithmIdentifier_ = encodeBareAlgorithm(oid);
}

// A GeneralName is a CHOICE, and the tag of a CHOICE is always explicit.
void stPOPOSigningKeyInput::setAuthInfo(const OctetArray& der, Kind kind) {
    authInfo_ = kind == Kind::kSender ? explicitTag(0, der) : der;
}

OctetArray encodeOnlyAttribute(std::string_view type, const OctetArray& value) {
    AttributeTypeAndValue attribute;
    attribute.setType(type);
    attribute.setValue(value);
    AttributeTypeAndValues attributes;
    attributes.addAttribute(attribute.encode());
    return attributes.encode();
}

}  // namespace vrpki
