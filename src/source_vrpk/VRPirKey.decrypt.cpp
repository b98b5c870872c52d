// Opening a private key, and changing its password.

#include "pki/CtEncryptedPrivateKeyInfo.h"
#include "source_vrpk/privateKeys.h"

using namespace vrpki;

uint32_t vrpki::decryptKey(CoreCall& call, std::string_view password, const OctetArray& key,
                           OctetArray& keyInfo) {
    const auto opened = openPrivateKey(password, key);
    if (!opened) return call.fail(errors::kWrongPassword);
    keyInfo = *opened;
    return kOk;
}

uint32_t vrpki::decodeKeyInfo(CoreCall& call, const OctetArray& der, PrivateKeyInfo& keyInfo) {
    if (!decodeInto(keyInfo, der)) return call.fail(errors::kDecodingFailed);
    return keyInfo.getPrivateKey().empty() ? call.fail(errors::kNoPrivateKey) : kOk;
}

uint32_t vrpki::passwordCall(ApiContext** handle, PasswordStep step, const char* password,
                             const uint8_t* bytes, uint32_t length, uint8_t** output,
                             uint32_t* outputLength, SourceLocation where) {
    const auto body = [&](CoreCall& call) {
        if (anyNull(password, bytes, output, outputLength)) {
            return call.fail(errors::kInvalidParameter, where);
        }
        OctetArray made;
        if (const uint32_t failure = step(call, password, input(bytes, length), made)) {
            return failure;
        }
        return handOver(made, {output, outputLength});
    };
    return coreCall(handle, errors::kAllocationFailed, body, where);
}

uint32_t VRPK_DecryptPrivateKey(ApiContext** handle, const char* password, const uint8_t* key,
                                uint32_t keyLength, uint8_t** keyInfo, uint32_t* keyInfoLength) {
    return passwordCall(handle, decryptKey, password, key, keyLength, keyInfo, keyInfoLength);
}

uint32_t VRPK_DctPriKey(ApiContext** handle, const char* password, const uint8_t* key,
                        uint32_t keyLength, uint8_t** keyInfo, uint32_t* keyInfoLength,
                        uint8_t** rsaKey, uint32_t* rsaKeyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(password, key, keyInfo, keyInfoLength, rsaKey, rsaKeyLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        OctetArray opened;
        if (const uint32_t failure = decryptKey(call, password, input(key, keyLength), opened)) {
            return call.passOn(failure);
        }
        PrivateKeyInfo fields;
        if (const uint32_t failure = decodeKeyInfo(call, opened, fields)) return failure;
        return handOver(
            {{opened, {keyInfo, keyInfoLength}}, {fields.getPrivateKey(), {rsaKey, rsaKeyLength}}});
    });
}

uint32_t VRPK_PrivateKeyPwdChagne(ApiContext** handle, const uint8_t* key, uint32_t keyLength,
                                  const char* oldPassword, const char* newPassword,
                                  uint8_t** newKey, uint32_t* newKeyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(key, oldPassword, newPassword, newKey, newKeyLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        const OctetArray oldKey = input(key, keyLength);
        adoptScheme(context, oldKey);
        OctetArray keyInfo;
        OctetArray changed;
        uint32_t result = decryptKey(call, oldPassword, oldKey, keyInfo);
        if (result == kOk) result = encryptKey(call, newPassword, keyInfo, changed);
        return result == kOk ? handOver(changed, {newKey, newKeyLength}) : call.passOn(result);
    });
}
