// The random value R in a private key: reading it, taking it out and putting it in.

#include "asn1/oids.h"
#include "source_vrpk/privateKeys.h"

using namespace vrpki;

namespace {

static_assert(kRandomNumSize == VRPK_RANDOM_VALUE_SIZE);

// The bits of the attribute's first value.
std::optional<OctetArray> bitsOf(const std::optional<Attribute>& attribute) {
    const auto values = attribute ? decodeAs<asnSet>(attribute->getValues()) : std::nullopt;
    const auto bits = values ? decodeAs<asnBitString>(values->getElement(0)) : std::nullopt;
    if (!bits) return {};
    return bits->getBitStringValue();
}

// Some keys carry R under another type, as their first attribute.
std::optional<Attribute> likeliestRandom(const Attributes& attributes) {
    for (const OctetArray& der : attributes) {
        auto attribute = decodeAs<Attribute>(der);
        if (attribute && attribute->getType() == oid::kRandomNum) return attribute;
    }
    return decodeAs<Attribute>(attributes.getElement(0));
}

uint32_t readRandom(CoreCall& call, const OctetArray& keyInfo, OctetArray& random) {
    PrivateKeyInfo fields;
    if (const uint32_t failure = decodeKeyInfo(call, keyInfo, fields)) return failure;
    const auto attributes = decodeAs<Attributes>(fields.getAttributes());
    const auto bits = attributes ? bitsOf(likeliestRandom(*attributes)) : std::nullopt;
    if (!bits) return call.fail(errors::kDecodingFailed);
    random = *bits;
    return kOk;
}

uint32_t openRandom(CoreCall& call, std::string_view password, const OctetArray& key,
                    OctetArray& random) {
    OctetArray keyInfo;
    if (const uint32_t failure = decryptKey(call, password, key, keyInfo)) {
        return call.passOn(failure);
    }
    return readRandom(call, keyInfo, random);
}

// The strict reading: every attribute must decode, and only those of R's type count.
bool findLastRandom(const OctetArray& keyInfo, std::optional<OctetArray>& random) {
    const auto fields = decodeAs<PrivateKeyInfo>(keyInfo);
    const auto attributes = fields ? decodeAs<Attributes>(fields->getAttributes()) : std::nullopt;
    if (!attributes) return false;
    for (const OctetArray& der : *attributes) {
        const auto attribute = decodeAs<Attribute>(der);
        if (!attribute) return false;
        if (attribute->getType() != oid::kRandomNum) continue;
        random = bitsOf(attribute);
        if (!random) return false;
    }
    return true;
}

uint32_t dropAttributes(CoreCall& call, const OctetArray& keyInfo, OctetArray& bare) {
    const auto fields = decodeSequence(keyInfo, 3, 4);
    if (!fields) return call.fail(errors::kNoPrivateKeyInfo);
    bare =
        fields->getElementCount() == 3
            ? keyInfo
            : encodeSequence({fields->getElement(0), fields->getElement(1), fields->getElement(2)});
    return kOk;
}

void selectScheme(ApiContext& context, int32_t selector) {
    context.privateKeyEncryptionScheme = selector == VRPK_SCHEME_PBES2 ? oid::kPbes2 : "";
}

uint32_t addRandom(CoreCall& call, std::string_view password, const OctetArray& key,
                   const OctetArray& random, OctetArray& newKey) {
    OctetArray keyInfo;
    if (const uint32_t failure = decryptKey(call, password, key, keyInfo)) {
        return call.passOn(failure);
    }
    PrivateKeyInfo fields;
    if (const uint32_t failure = decodeKeyInfo(call, keyInfo, fields)) return failure;
    keyInfo =
        CtPrivateKeyInfo::makePrivateKeyInfo(oid::kRsaEncryption, fields.getPrivateKey(), random);
    return call.passOn(encryptKey(call, password, keyInfo, newKey));
}

uint32_t splitKey(CoreCall& call, std::string_view password, const OctetArray& key,
                  OctetArray& bareKeyInfo, OctetArray& random) {
    OctetArray keyInfo;
    if (const uint32_t failure = decryptKey(call, password, key, keyInfo)) return failure;
    if (const uint32_t failure = readRandom(call, keyInfo, random)) return failure;
    return dropAttributes(call, keyInfo, bareKeyInfo);
}

using KeyInfoStep = uint32_t(CoreCall&, const OctetArray&, OctetArray&);

uint32_t keyInfoCall(ApiContext** handle, KeyInfoStep step, const uint8_t* keyInfo,
                     uint32_t keyInfoLength, uint8_t** output, uint32_t* outputLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(keyInfo, output, outputLength)) return call.fail(errors::kInvalidParameter);
        OctetArray made;
        if (const uint32_t failure = step(call, input(keyInfo, keyInfoLength), made))
            return failure;
        return handOver(made, {output, outputLength});
    });
}

}  // namespace

uint32_t VRPK_GetRandomFromPrivateKey(ApiContext** handle, const char* password, const uint8_t* key,
                                      uint32_t keyLength, uint8_t** random,
                                      uint32_t* randomLength) {
    return passwordCall(handle, openRandom, password, key, keyLength, random, randomLength);
}

uint32_t VRPK_GetRandomFromPrivateKeyInfo(ApiContext** handle, const uint8_t* keyInfo,
                                          uint32_t keyInfoLength, uint8_t** random,
                                          uint32_t* randomLength) {
    return keyInfoCall(handle, readRandom, keyInfo, keyInfoLength, random, randomLength);
}

uint32_t VRPK_GetPrivateKeyInfoDeleteRandom(ApiContext** handle, const uint8_t* keyInfo,
                                            uint32_t keyInfoLength, uint8_t** bareKeyInfo,
                                            uint32_t* bareKeyInfoLength) {
    return keyInfoCall(handle, dropAttributes, keyInfo, keyInfoLength, bareKeyInfo,
                       bareKeyInfoLength);
}

uint32_t VRPK_DividePrivateKey(ApiContext** handle, const char* password, const uint8_t* key,
                               uint32_t keyLength, uint8_t** random, uint32_t* randomLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(password, key, random, randomLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        OctetArray keyInfo;
        if (const uint32_t failure = decryptKey(call, password, input(key, keyLength), keyInfo)) {
            return call.passOn(failure);
        }
        std::optional<OctetArray> found;
        if (!findLastRandom(keyInfo, found)) return call.fail(errors::kDecodingFailed);
        if (!found) return kOk;
        if (ApiContext* context = *handle) context->randomNum = ContextBuffer(*found);
        return handOver(*found, {random, randomLength});
    });
}

uint32_t VRPK_AddRandomValueToKey(ApiContext** handle, const uint8_t* key, uint32_t keyLength,
                                  const char* password, const uint8_t* random,
                                  uint32_t randomLength, int32_t scheme, uint8_t** newKey,
                                  uint32_t* newKeyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(key, password, random, newKey, newKeyLength) || randomLength < kRandomNumSize) {
            return call.fail(errors::kInvalidParameter);
        }
        const OctetArray oldKey = input(key, keyLength);
        if (scheme == VRPK_SCHEME_SEED_SHA1 || scheme == VRPK_SCHEME_PBES2) {
            selectScheme(context, scheme);
        } else {
            adoptScheme(context, oldKey);
        }
        OctetArray made;
        const uint32_t result =
            addRandom(call, password, oldKey, input(random, kRandomNumSize), made);
        return result == kOk ? handOver(made, {newKey, newKeyLength}) : result;
    });
}

uint32_t VRPK_GetPrivateKeyAndRandom(ApiContext** handle, const uint8_t* key, uint32_t keyLength,
                                     const char* password, uint32_t passwordLength, int32_t scheme,
                                     uint8_t** bareKey, uint32_t* bareKeyLength, uint8_t** random,
                                     uint32_t* randomLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(key, password, bareKey, bareKeyLength, random, randomLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        const std::string_view text = untilNul({password, passwordLength});
        OctetArray keyInfo;
        OctetArray found;
        if (const uint32_t failure = splitKey(call, text, input(key, keyLength), keyInfo, found)) {
            return call.passOn(failure);
        }
        selectScheme(context, scheme);
        OctetArray made;
        if (const uint32_t failure = encryptKey(call, text, keyInfo, made)) {
            return call.passOn(failure);
        }
        return handOver({{made, {bareKey, bareKeyLength}}, {found, {random, randomLength}}});
    });
}
