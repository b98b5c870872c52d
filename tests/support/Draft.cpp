#include "support/Draft.h"

#include "asn1/der.h"
#include "support/derPaths.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

Blob extensionOid(Draft::ExtensionId id) {
    return tlv(der::kObjectIdentifier, {{0x55, 0x1D, id}});
}

}  // namespace

Draft::Draft(Bytes signedObject) {
    const std::vector<Blob> parts = elementsOf(signedObject);
    fields_ = elementsOf(parts.at(0));
    signatureAlgorithm_ = parts.at(1);
    signature_ = blob(der::read(parts.at(2)).value().content.subspan(1));

    extensionsTag_ = der::tagOf(fields_.back());
    extensions_ = elementsOf(elementsOf(fields_.back()).at(0));
    fields_.pop_back();
}

Draft& Draft::set(int place, const Blob& der) {
    fields_.at(place) = der;
    return *this;
}

Draft& Draft::setValidity(std::string_view notBefore, std::string_view notAfter) {
    return set(kValidity, tlv(der::kSequence, {timeValue(notBefore), timeValue(notAfter)}));
}

Draft& Draft::setExtension(ExtensionId id, const Blob& value) {
    return replaceExtension(id, extension(id, value));
}

Draft& Draft::addExtension(const Blob& der) {
    extensions_.push_back(der);
    return *this;
}

Draft& Draft::replaceExtension(ExtensionId id, const Blob& der) {
    for (Blob& old : extensions_) {
        if (old.empty() || elementsOf(old).at(0) != extensionOid(id)) continue;
        old = der;
        return *this;
    }
    return addExtension(der);
}

Draft& Draft::dropExtensions() {
    extensions_.clear();
    return *this;
}

Draft& Draft::setSignatureAlgorithm(const Blob& der) {
    signatureAlgorithm_ = der;
    return *this;
}

Blob Draft::toBeSigned() const {
    std::vector<Blob> parts = fields_;
    if (!extensions_.empty()) {
        parts.push_back(tlv(extensionsTag_, {tlv(der::kSequence, extensions_)}));
    }
    return tlv(der::kSequence, parts);
}

Blob Draft::withSignature(const Blob& signature) const {
    return tlv(der::kSequence,
               {toBeSigned(), signatureAlgorithm_, tlv(der::kBitString, {{0}, signature})});
}

Draft draftOf(const std::string& name) {
    return Draft(pkiFile(name));
}

Blob renewedWithKeyOf(const std::string& name, const std::string& other) {
    const Blob publicKey = draftOf(other).field(Draft::kPublicKeyInfo);
    return draftOf(name).set(Draft::kPublicKeyInfo, publicKey).withOldSignature();
}

Blob extension(Draft::ExtensionId id, const Blob& value) {
    return tlv(der::kSequence, {extensionOid(id), tlv(der::kOctetString, {value})});
}

Blob crlEntry(std::string_view serialHex, const std::vector<Blob>& extensions) {
    return tlv(der::kSequence, {tlv(der::kInteger, {unhex(serialHex)}), timeValue("230101000000"),
                                extensions.empty() ? Blob() : tlv(der::kSequence, extensions)});
}

Blob reasonCode(uint8_t reason) {
    return extension(Draft::kReasonCode, tlv(der::kEnumerated, {{reason}}));
}

Blob timeValue(std::string_view digits) {
    return tlv(digits.size() == 12 ? der::kUtcTime : der::kGeneralizedTime, {blob(digits), {'Z'}});
}

Blob distributionPoint(std::string_view url) {
    const Blob fullName = tlv(der::constructedTag(0), {tlv(der::primitiveTag(6), {blob(url)})});
    return tlv(der::kSequence, {tlv(der::constructedTag(0), {fullName})});
}

Blob nameWith(std::string_view commonName, uint8_t stringTag) {
    const auto component = [](uint8_t lastArc, uint8_t tag, std::string_view text) {
        const Blob type = tlv(der::kObjectIdentifier, {{0x55, 0x04, lastArc}});
        return tlv(der::kSet, {tlv(der::kSequence, {type, tlv(tag, {blob(text)})})});
    };
    return tlv(
        der::kSequence,
        {component(6, der::kPrintableString, "KR"), component(10, der::kUtf8String, "Veltrim"),
         component(11, der::kUtf8String, "Test PKI"), component(3, stringTag, commonName)});
}

}  // namespace vrpki::test
