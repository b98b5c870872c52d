/*
 * Turns the identity structures into DER and back. The encoders wrap parts that are mostly DER
 * already, adding the explicit tags, and the decoders fill the members of their own object.
 */
#include "pki/identity.h"

namespace vrpki {

int identityData::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    realName_.decodeToCP949(fields->getElement(0));
    // Only a count of exactly two sets userInfo_. With any other count it keeps its former value.
    if (fields->getElementCount() == 2) userInfo_ = fields->getElement(1);
    return kDecoded;
}

int VID::decode(const OctetArray& der) {
    OctetArray wrapper;
    const int result = decodeFields(der, hashAlg_, wrapper);
    // The inner call takes off the [0] tag, the outer one the OCTET STRING header. This runs even
    // when decodeFields fails, so the result must be checked before the virtual ID is used.
    setVirtualID(contentOf(contentOf(wrapper)));
    return result;
}

OctetArray VID::encode() const {
    return encodeSequence({hashAlg_.encode(), explicitTag(0, virtualID_.doASNEncoding())});
}

void VID::setHashAlgorithm(std::string_view oid, const OctetArray& parameters) {
    hashAlg_.setAlgorithm(oid);
    hashAlg_.setParameters(parameters);
}

OctetArray HashContent::encode() const {
    return encodeSequence({idn_.doASNEncoding(), randomNum_.doASNEncoding()});
}

OctetArray EncryptedVID::encode() const {
    return encodeSequence({explicitTag(2, encryptionAlgorithm_.encode()),
                           explicitTag(3, recipient_),
                           explicitTag(4, encryptedVID_.doASNEncoding())});
}

void EncryptedVID::setEncryptionAlgorithm(std::string_view oid, const OctetArray& parameters) {
    encryptionAlgorithm_.setAlgorithm(oid);
    encryptionAlgorithm_.setParameters(parameters);
}

}  // namespace vrpki
