// RSA with the blocks of PKCS#1 v1.5, on the DER of RSAPrivateKey and RSAPublicKey.

#include "asn1/types/structure.h"
#include "crypto/CryptoAsymmetric.h"
#include "pki/signatures.h"
#include "source_vrpk/CoreCall.h"
#include "source_vrpk/selectors.h"

using namespace vrpki;

namespace {

using Operation = decltype(&CryptoAsymmetric::encrypt);

constexpr Operation kEncrypt = &CryptoAsymmetric::encrypt;
constexpr Operation kDecrypt = &CryptoAsymmetric::decrypt;

// Where the modulus is, and how many numbers a key of each form has.
constexpr int kPublicKeyNumbers = 2;
constexpr int kPrivateKeyNumbers = 9;
constexpr int kPublicModulus = 0;
constexpr int kPrivateModulus = 1;

// The context's hash identifier is compared whole. One that names no digest, as in a bare context,
// is SHA-1, and the DigestInfo then names SHA-1 too: a signature never names a digest that it was
// not made with.
SignatureHash contextHash(const ApiContext& context) {
    using namespace hashes;
    return hashOfDigestOid(context.hashAlg, {kSha1, kSha256, kSha384, kSha512, kMd5},
                           OidMatch::kWhole)
        .value_or(kSha1);
}

// Fails as VRPK_Hash does, for no data; the export adds its own tag.
uint32_t digestInfoOf(CoreCall& call, const SignatureHash& hash, const OctetArray& data,
                      OctetArray& digestInfo) {
    const OctetArray digest = digestOf(hash.id, data);
    if (digest.empty()) return call.fail(errors::kHashFailed);
    digestInfo = encodeDigestInfo(hash.digestOid, digest);
    return kOk;
}

// RSA-1024 or RSA-2048 by the INTEGER at that place of a SEQUENCE of so many elements.
std::optional<CryptoAlgorithmId> sizeOf(const OctetArray& key, int modulus, int least = 1,
                                        int most = INT_MAX) {
    const auto numbers = decodeSequence(key, least, most);
    const auto integer =
        numbers ? decodeAs<asnInteger>(numbers->getElement(modulus)) : std::nullopt;
    return integer ? rsaSizeOf(integer->getValue()) : std::nullopt;
}

uint32_t runRsa(CoreCall& call, Operation operation, std::optional<CryptoAlgorithmId> size,
                CryptoKeyType keyType, const OctetArray& key, const OctetArray& input,
                OctetArray& output) {
    CryptoAsymmetric rsa;
    if (!size || !(rsa.*operation)(*size, keyType, key, input, output, {})) {
        return call.fail(errors::kAsymmetricEncryptionFailed);
    }
    return kOk;
}

// The functions whose caller names the size and the form of the key.
uint32_t selectedKeyCall(ApiContext** handle, Operation operation, int32_t size, int32_t keyType,
                         const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                         uint32_t dataLength, uint8_t** output, uint32_t* outputLength,
                         SourceLocation where = SourceLocation::current()) {
    const auto body = [&](CoreCall& call) {
        if (anyNull(key, data, output, outputLength)) {
            return call.fail(errors::kInvalidParameter, where);
        }
        // The encryption works on the SHA-1 DigestInfo of the data, the decryption on the data.
        OctetArray in = input(data, dataLength);
        if (operation == kEncrypt) {
            OctetArray digestInfo;
            if (const uint32_t code = digestInfoOf(call, hashes::kSha1, in, digestInfo)) {
                return call.passOn(code, where);
            }
            in = std::move(digestInfo);
        }
        OctetArray result;
        if (const uint32_t code =
                runRsa(call, operation, selectRsaSize(size), selectKeyType(keyType),
                       input(key, keyLength), in, result)) {
            return code;
        }
        return handOver(result, {output, outputLength});
    };
    return coreCall(handle, errors::kAllocationFailed, body, where);
}

// The functions that take the size and the form from the key: a SEQUENCE of two numbers is a
// public key, any other a private key.
uint32_t recognisedKeyCall(ApiContext** handle, Operation operation, const uint8_t* key,
                           uint32_t keyLength, const uint8_t* data, uint32_t dataLength,
                           uint8_t** output, uint32_t* outputLength,
                           SourceLocation where = SourceLocation::current()) {
    const auto body = [&](CoreCall& call) {
        if (anyNull(key, data, output, outputLength)) {
            return call.fail(errors::kInvalidParameter, where);
        }
        const OctetArray der = input(key, keyLength);
        const auto numbers = decodeSequence(der);
        const bool isPublic = numbers && numbers->getElementCount() == kPublicKeyNumbers;
        const auto size = sizeOf(der, isPublic ? kPublicModulus : kPrivateModulus);
        const auto keyType = isPublic ? CryptoKeyType::kPublic : CryptoKeyType::kPrivate;
        OctetArray result;
        if (const uint32_t code =
                runRsa(call, operation, size, keyType, der, input(data, dataLength), result)) {
            return code;
        }
        return handOver(result, {output, outputLength});
    };
    return coreCall(handle, errors::kAllocationFailed, body, where);
}

}  // namespace

uint32_t VRPK_KeySign(ApiContext** handle, uint32_t /*reserved*/, int32_t keyType,
                      const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                      uint32_t dataLength, uint8_t** signature, uint32_t* signatureLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(key, data, signature, signatureLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        if (!*handle) return call.fail(errors::kNotInitialized);
        OctetArray digestInfo;
        if (const uint32_t code =
                digestInfoOf(call, contextHash(**handle), input(data, dataLength), digestInfo)) {
            return call.passOn(code);
        }
        // The size comes from the numbers of a private key, whatever form the caller names.
        const OctetArray der = input(key, keyLength);
        OctetArray result;
        if (const uint32_t code =
                runRsa(call, kEncrypt,
                       sizeOf(der, kPrivateModulus, kPrivateKeyNumbers, kPrivateKeyNumbers),
                       selectKeyType(keyType), der, digestInfo, result)) {
            return code;
        }
        return handOver(result, {signature, signatureLength});
    });
}

// The opened block must be the DigestInfo that we would write ourselves, byte for byte, so that no
// spare room in it can hold a forgery.
uint32_t VRPK_KeyVerify(ApiContext** handle, uint32_t /*reserved*/, int32_t keyType,
                        const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                        uint32_t dataLength, const uint8_t* signature, uint32_t signatureLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(key, data, signature)) return call.fail(errors::kInvalidParameter);
        if (!*handle) return call.fail(errors::kNotInitialized);
        const OctetArray der = input(key, keyLength);
        OctetArray opened;
        if (const uint32_t code = runRsa(
                call, kDecrypt, sizeOf(der, kPublicModulus, kPublicKeyNumbers, kPublicKeyNumbers),
                selectKeyType(keyType), der, input(signature, signatureLength), opened)) {
            return code;
        }
        OctetArray expected;
        if (const uint32_t code =
                digestInfoOf(call, contextHash(**handle), input(data, dataLength), expected)) {
            return call.passOn(code);
        }
        return opened == expected ? kOk : call.fail(errors::kAsymmetricDecryptionFailed);
    });
}

uint32_t VRPK_AsymmetricEncryption(ApiContext** handle, int32_t size, int32_t keyType,
                                   const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                                   uint32_t dataLength, uint8_t** output, uint32_t* outputLength) {
    return selectedKeyCall(handle, kEncrypt, size, keyType, key, keyLength, data, dataLength,
                           output, outputLength);
}

uint32_t VRPK_AsymmetricDecryption(ApiContext** handle, int32_t size, int32_t keyType,
                                   const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                                   uint32_t dataLength, uint8_t** output, uint32_t* outputLength) {
    return selectedKeyCall(handle, kDecrypt, size, keyType, key, keyLength, data, dataLength,
                           output, outputLength);
}

uint32_t VRPK_RSAKeyEncryption(ApiContext** handle, const uint8_t* key, uint32_t keyLength,
                               const uint8_t* data, uint32_t dataLength, uint8_t** output,
                               uint32_t* outputLength) {
    return recognisedKeyCall(handle, kEncrypt, key, keyLength, data, dataLength, output,
                             outputLength);
}

uint32_t VRPK_RSAKeyDecryption(ApiContext** handle, const uint8_t* key, uint32_t keyLength,
                               const uint8_t* data, uint32_t dataLength, uint8_t** output,
                               uint32_t* outputLength) {
    return recognisedKeyCall(handle, kDecrypt, key, keyLength, data, dataLength, output,
                             outputLength);
}

uint32_t VRPK_MakeAsymmetricKey(ApiContext** handle, int32_t size, uint8_t** privateKey,
                                uint32_t* privateKeyLength, uint8_t** publicKey,
                                uint32_t* publicKeyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(privateKey, privateKeyLength, publicKey, publicKeyLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        OctetArray privateDer;
        OctetArray publicDer;
        if (!CryptoAsymmetric().generateKeyPair(selectRsaSize(size), privateDer, publicDer)) {
            return call.fail(errors::kKeyPairNotMade);
        }
        return handOver({{privateDer, {privateKey, privateKeyLength}},
                         {publicDer, {publicKey, publicKeyLength}}});
    });
}
