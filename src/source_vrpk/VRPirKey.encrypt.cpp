// Encrypting a private key, and the settings for it.

#include "pki/CtEncryptedPrivateKeyInfo.h"
#include "source_vrpk/privateKeys.h"

using namespace vrpki;

namespace {

using Handler = CtEncryptedPrivateKeyInfo;

const Error& errorOf(Handler::Result result) {
    switch (result) {
        case Handler::kBadSalt: return errors::kKeySaltRefused;
        case Handler::kNoPrivateKeyInfo: return errors::kNoPrivateKeyInfo;
        default: return errors::kKeyNotMade;
    }
}

uint32_t report(CoreCall& call, Handler::Result result) {
    return result == Handler::kOk ? kOk : call.fail(errorOf(result));
}

uint32_t encryptWithSettings(CoreCall& call, std::string_view password, const OctetArray& keyInfo,
                             OctetArray& key) {
    const ApiContext* context = *call.handle();
    if (!context) return call.fail(errors::kNotInitialized);
    Handler maker;
    maker.setPassword(password);
    maker.setPbeAlgorithmOid(context->privateKeyEncryptionOid);
    Handler::Result result =
        maker.setParameter(context->salt.value_or(""), context->iterationCount);
    if (result == Handler::kOk) result = maker.makeEncryptedPrivateKeyInfo(keyInfo, key);
    return report(call, result);
}

// Each setting is a field of its own size in the context record.
constexpr size_t kMaxOidSize = 51;
constexpr size_t kMaxSchemeSize = 47;

uint32_t setIdentifier(CoreCall& call, std::string& setting, const char* text, size_t maxSize) {
    if (!text || std::string_view(text).size() > maxSize) {
        return call.fail(errors::kInvalidParameter);
    }
    setting = text;
    return kOk;
}

}  // namespace

uint32_t vrpki::encryptKey(CoreCall& call, std::string_view password, const OctetArray& keyInfo,
                           OctetArray& key) {
    const ApiContext* context = *call.handle();
    if (!context) return call.fail(errors::kNotInitialized);
    const bool pbes2 = oid::startsAs(context->privateKeyEncryptionScheme, oid::kPbes2);
    return report(call, Handler::protect(pbes2 ? KeyScheme::kPbes2 : KeyScheme::kNpkiSeed, password,
                                         keyInfo, key));
}

uint32_t vrpki::adoptScheme(ApiContext& context, const OctetArray& key) {
    asnSequence fields;
    if (fields.decodeTLV(key) != kDecoded) return VRPK_E_NO_SEQUENCE;
    if (fields.getElementCount() == 0) return VRPK_E_EMPTY_SEQUENCE;
    const auto scheme = decodeAs<AlgorithmIdentifier>(fields.getElement(0));
    context.privateKeyEncryptionScheme = scheme ? scheme->getAlgorithm() : "";
    return kOk;
}

uint32_t VRPK_EncryptPrivateKey(ApiContext** handle, const char* password, const uint8_t* keyInfo,
                                uint32_t keyInfoLength, uint8_t** key, uint32_t* keyLength) {
    return passwordCall(handle, encryptKey, password, keyInfo, keyInfoLength, key, keyLength);
}

uint32_t VRPK_EncPriKey(ApiContext** handle, const char* password, const uint8_t* keyInfo,
                        uint32_t keyInfoLength, uint8_t** key, uint32_t* keyLength) {
    return passwordCall(handle, encryptWithSettings, password, keyInfo, keyInfoLength, key,
                        keyLength);
}

uint32_t VRPK_SetSalt(ApiContext** handle, const char* salt) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(salt)) return call.fail(errors::kInvalidParameter);
        context.salt = salt;
        return kOk;
    });
}

uint32_t VRPK_SetInternationCount(ApiContext** handle, uint16_t iterationCount) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall&, ApiContext& context) {
        context.iterationCount = iterationCount;
        return kOk;
    });
}

uint32_t VRPK_SetPrivateKeyEncryptionOID(ApiContext** handle, const char* oid) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        return setIdentifier(call, context.privateKeyEncryptionOid, oid, kMaxOidSize);
    });
}

uint32_t VRPK_SetPrivateKeyEncryptoinSchemes(ApiContext** handle, const char* scheme) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        return setIdentifier(call, context.privateKeyEncryptionScheme, scheme, kMaxSchemeSize);
    });
}

uint32_t VRPK_GetPrivateKeyEncryptoinSchemes(ApiContext** handle, const uint8_t* key,
                                             uint32_t keyLength, char** scheme) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(key, scheme)) return call.fail(errors::kInvalidParameter);
        if (const uint32_t failure = adoptScheme(context, input(key, keyLength))) return failure;
        return handOver(context.privateKeyEncryptionScheme, scheme);
    });
}
