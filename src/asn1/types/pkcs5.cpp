#include "asn1/types/pkcs5.h"

namespace vrpki {

OctetArray PBEParameter::encode() const {
    return encodeSequence({salt_.doASNEncoding(), iterationCount_.doASNEncoding()});
}

int PBKDF2_params::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der, 2, 4);
    if (!fields || !decodeInto(salt_, fields->getElement(0)) ||
        !decodeInto(iterationCount_, fields->getElement(1))) {
        return kDecodeFailed;
    }
    const int count = fields->getElementCount();
    if (count >= 3 && !decodeInto(keyLength_.emplace(), fields->getElement(2)))
        return kDecodeFailed;
    if (count == 4) prf_ = fields->getElement(3);
    return kDecoded;
}

OctetArray PBKDF2_params::encode() const {
    return encodeSequence({salt_.doASNEncoding(), iterationCount_.doASNEncoding(),
                           keyLength_ ? keyLength_->doASNEncoding() : OctetArray(), prf_});
}

int EncryptedPrivateKeyInfo::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    encryptionAlgorithm_ = fields->getElement(0);
    decodeInto(encryptedData_, fields->getElement(1));
    return kDecoded;
}

OctetArray EncryptedPrivateKeyInfo::encode() const {
    return encodeSequence({encryptionAlgorithm_, encryptedData_.doASNEncoding()});
}

}  // namespace vrpki
