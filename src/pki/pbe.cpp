#include "pki/pbe.h"

#include "asn1/types/pkcs5.h"
#include "crypto/CryptoSymmetric.h"
#include "crypto/randomPool.h"

namespace vrpki {

OctetArray drawSalt(size_t size) {
    bool drawn = false;
    const OctetArray salt =
        OctetArray::build(size, [&](MutableBytes bytes) { drawn = RandomPoolNonZeroBytes(bytes); });
    return drawn ? salt : OctetArray();
}

std::optional<OctetArray> CbcCipher::encrypt(const OctetArray& plaintext) const {
    OctetArray ciphertext;
    if (!CryptoSymmetric().encrypt(algorithm, CryptoCipherMode::kCbc, key, iv, plaintext,
                                   ciphertext, CryptoPadding::kPkcs5)) {
        return {};
    }
    return ciphertext;
}

std::optional<OctetArray> CbcCipher::decrypt(const OctetArray& ciphertext) const {
    OctetArray plaintext;
    if (!CryptoSymmetric().decrypt(algorithm, CryptoCipherMode::kCbc, key, iv, ciphertext,
                                   plaintext, CryptoPadding::kPkcs5)) {
        return {};
    }
    return plaintext;
}

OctetArray encodePbeParameter(const OctetArray& salt, uint32_t iterations) {
    PBEParameter parameter;
    parameter.setSalt(salt);
    parameter.setIterationCount(static_cast<int>(iterations));
    return parameter.encode();
}

OctetArray encodeEncryptedPrivateKeyInfo(oid::Text scheme, const OctetArray& parameters,
                                         const OctetArray& ciphertext) {
    EncryptionAlgorithmIdentifier algorithm;
    algorithm.setAlgorithm(scheme);
    algorithm.setParameters(parameters);
    EncryptedPrivateKeyInfo key;
    key.setEncryptionAlgorithm(algorithm.encode());
    key.setEncryptedData(ciphertext);
    return key.encode();
}

}  // namespace vrpki
