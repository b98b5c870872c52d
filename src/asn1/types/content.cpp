#include "asn1/types/content.h"

#include "asn1/oids.h"

namespace vrpki {
namespace {

bool isPkcs7Structure(std::string_view type) {
    constexpr std::array kTypes = {oid::kSignedData, oid::kEnvelopedData,
                                   oid::kSignedAndEnvelopedData, oid::kDigestedData,
                                   oid::kEncryptedData};
    return std::ranges::any_of(kTypes, [&](oid::Text known) { return oid::startsAs(type, known); });
}

}  // namespace

int ContentInfo::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    const int count = fields->getElementCount();
    if (count >= 3) {
        content_ = der;
        return kDecoded;
    }
    if (!decodeInto(contentType_, fields->getElement(0))) return kDecodeFailed;
    if (count == 1) return kDecoded;

    const std::string type = getContentType();
    const OctetArray wrapper = fields->getElement(1);
    if (oid::startsAs(type, oid::kData)) {
        if (const auto data = decodeAs<asnOctetString>(wrapper)) content_ = data->getValue();
    } else if (isPkcs7Structure(type) || oid::startsAs(type, oid::kTstInfo)) {
        if (!decodeSequence(wrapper)) return kDecodeFailed;
        content_ = contextNumberOf(wrapper) == 0 ? contentOf(wrapper) : OctetArray();
    }
    return decodeResult(hasContent());
}

OctetArray ContentInfo::encode() const {
    const std::string type = getContentType();
    const bool writesContent = oid::startsAs(type, oid::kData) || isPkcs7Structure(type);
    return encodeSequence({contentType_.doASNEncoding(),
                           writesContent ? explicitTag(0, getContent()) : OctetArray()});
}

OctetArray encodeContentInfo(std::string_view type, const OctetArray& content) {
    ContentInfo info;
    info.setContentType(type);
    info.setContent(content);
    return info.encode();
}

int EncapsulatedContentInfo::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der, 1, 2);
    if (!fields || !decodeInto(eContentType_, fields->getElement(0))) return kDecodeFailed;
    if (fields->getElementCount() == 1) return kDecoded;
    const auto wrapper = decodeAs<asnOctetString>(fields->getElement(1));
    return decodeResult(wrapper && decodeInto(eContent_.emplace(), wrapper->getValue()));
}

int EncryptedContentInfo::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    decodeInto(contentType_, fields->getElement(0));
    decodeInto(algorithm_, fields->getElement(1));
    if (fields->getElementCount() != 3) return kDecoded;

    const OctetArray field = fields->getElement(2);
    if (!decodeInto(encryptedContent_.emplace(), field)) return kDecodeFailed;
    if (der::tagOf(field) == der::constructedTag(0)) {
        encryptedContent_->resolveTagging(asnTagMode::kExplicit);
    }
    return kDecoded;
}

OctetArray EncryptedContentInfo::encode() const {
    return encodeSequence({contentType_.doASNEncoding(), algorithm_.encode(),
                           encryptedContent_
                               ? encodeElement(der::primitiveTag(0), encryptedContent_->getValue())
                               : OctetArray()});
}

void EncryptedContentInfo::setContentEncryptionAlgorithm(std::string_view oid,
                                                         const OctetArray& parameters) {
    algorithm_.setAlgorithm(oid);
    algorithm_.setParameters(parameters);
}

}  // namespace vrpki
