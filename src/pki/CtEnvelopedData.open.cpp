#include "pki/CtEnvelopedData.h"
#include "asn1/types/content.h"
#include "asn1/types/pkcs1.h"
#include "crypto/CryptoAsymmetric.h"
#include "crypto/CryptoSymmetric.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

using Result = CtEnvelopedData::Result;
using enum CtEnvelopedData::Result;

// Only an envelope of version 2 may come without a ContentInfo around it.
bool isBareEnvelope(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    const auto version = fields ? decodeAs<Version>(fields->getElement(0)) : std::nullopt;
    return version && version->getIntegerValue() == CtEnvelopedData::kKeyIdentifierVersion;
}

Result unwrap(const OctetArray& der, OctetArray& envelope) {
    const auto outer = decodeAs<ContentInfo>(der);
    if (!outer) return kBadEnvelopedData;
    if (!oid::startsAs(outer->getContentType(), oid::kEnvelopedData)) return kWrongContentType;
    envelope = outer->getContent();
    return kOk;
}

Result decodeEnvelope(const OctetArray& der, int maxRecipients, EnvelopedData& envelope,
                      RecipientInfos& recipients) {
    if (!decodeInto(envelope, der)) return kBadEnvelopedData;
    if (!decodeInto(recipients, envelope.getRecipientInfos())) return kBadRecipientInfos;
    return recipients.getCount() <= maxRecipients ? kOk : kWrongRecipientCount;
}

// Unlike everywhere else, the modulus must have its sign byte here.
std::optional<CryptoAlgorithmId> signedRsaSizeOf(Bytes modulus) {
    return modulus.size() % 2 == 1 ? rsaSizeOf(modulus) : std::nullopt;
}

Result decryptKey(const KeyTransRecipientInfo& record, const OctetArray& privateKey,
                  OctetArray& contentKey) {
    if (record.getKeyEncryptionAlgorithm() != oid::kRsaEncryption) return kFailed;
    const auto key = decodeAs<RSAPrivateKey>(privateKey);
    if (!key) return kFailed;
    const auto size = signedRsaSizeOf(key->getModulus());
    if (!size) return kUnsupportedPrivateKeySize;
    const bool decrypted = CryptoAsymmetric().decrypt(*size, CryptoKeyType::kPrivate, privateKey,
                                                      record.getEncryptedKey(), contentKey);
    return decrypted && !contentKey.empty() ? kOk : kFailed;
}

// The identifier of DES is read as Triple DES. A true DES key works all the same: filled up with
// zeros, its second and third parts cancel each other.
std::optional<CryptoAlgorithmId> cipherOf(oid::Text algorithm, bool usesKeyIdentifiers) {
    if (algorithm == oid::kSeedCbc) return CryptoAlgorithmId::kSeed;
    if (oid::startsAs(algorithm, oid::kDesCbc)) return CryptoAlgorithmId::kTripleDes;
    if (usesKeyIdentifiers) return {};
    if (oid::startsAs(algorithm, oid::kSeedCbc)) return CryptoAlgorithmId::kSeed;
    if (oid::startsAs(algorithm, oid::kDesEde3Cbc)) return CryptoAlgorithmId::kTripleDes;
    return {};
}

struct Ciphertext {
    std::string algorithm;
    OctetArray iv;
    OctetArray bytes;
};

// A field that cannot be read stays empty, and decrypting then fails.
std::optional<Ciphertext> readCiphertext(const OctetArray& encryptedContentInfo) {
    const auto info = decodeAs<EncryptedContentInfo>(encryptedContentInfo);
    if (!info) return {};
    AlgorithmIdentifier algorithm;
    algorithm.decode(info->getContentEncryptionAlgorithm());
    return Ciphertext{algorithm.getAlgorithm(),
                      valueOf(decodeAs<asnOctetString>(algorithm.getParameters())),
                      info->getEncryptedContent()};
}

Result decrypt(const Ciphertext& ciphertext, CryptoAlgorithmId cipher, const OctetArray& contentKey,
               OctetArray& content) {
    OctetArray plain;
    if (!CryptoSymmetric().decrypt(cipher, CryptoCipherMode::kCbc, contentKey, ciphertext.iv,
                                   ciphertext.bytes, plain, CryptoPadding::kPkcs5) ||
        plain.empty()) {
        return kFailed;
    }
    content = plain;
    return kOk;
}

}  // namespace

Result CtEnvelopedData::setEnvelopedData(const OctetArray& der) {
    OctetArray bare = der;
    if (!isBareEnvelope(der)) {
        if (const Result failure = unwrap(der, bare)) return failure;
    }
    EnvelopedData envelope;
    RecipientInfos recipients;
    if (const Result failure = decodeEnvelope(bare, kMaxRecipients, envelope, recipients)) {
        return failure;
    }
    if (envelope.getVersion() > kKeyIdentifierVersion) return kUnsupportedVersion;
    loaded_ = std::move(envelope);
    loadedRecipients_ = std::move(recipients);
    return kOk;
}

CtEnvelopedData::RecipientIdentifiers CtEnvelopedData::getRecipientInfos() const {
    using enum RecipientIdentifier::Kind;
    std::vector<OctetArray> encodings;
    for (const OctetArray& der : loadedRecipients_) {
        const auto record = decodeAs<KeyTransRecipientInfo>(der);
        encodings.push_back(record ? record->getRid() : OctetArray());
    }
    return {usesKeyIdentifiers() ? kSubjectKeyIdentifier : kIssuerAndSerialNumber,
            std::move(encodings)};
}

Result CtEnvelopedData::OpenEnvelopedData(const OctetArray& privateKey, int index,
                                          OctetArray& content) const {
    KeyTransRecipientInfo record;
    if (index < 0 || !decodeInto(record, loadedRecipients_.getElement(index))) {
        return usesKeyIdentifiers() ? kBadKeyTransRecipientInfo : kBadRecipientInfo;
    }
    OctetArray contentKey;
    if (const Result failure = decryptKey(record, privateKey, contentKey)) return failure;

    const auto ciphertext = readCiphertext(loaded_.getEncryptedContentInfo());
    if (!ciphertext) return kFailed;
    const auto cipher = cipherOf(ciphertext->algorithm, usesKeyIdentifiers());
    return cipher ? decrypt(*ciphertext, *cipher, contentKey, content) : kFailed;
}

Result CtEnvelopedData::splitEnvelopedData(const OctetArray& der, OctetArray& encryptedKey,
                                           OctetArray& encryptedContentInfo) {
    OctetArray bare;
    if (const Result failure = unwrap(der, bare)) return failure;
    EnvelopedData envelope;
    RecipientInfos recipients;
    if (const Result failure = decodeEnvelope(bare, 1, envelope, recipients)) return failure;
    const auto record = decodeAs<RecipientInfo>(recipients.getElement(0));
    if (!record) return kBadRecipientInfos;
    encryptedKey = record->getEncryptedKey();
    encryptedContentInfo = envelope.getEncryptedContentInfo();
    return kOk;
}

Result CtEnvelopedData::decryptWithSecretKey(const OctetArray& encryptedContentInfo,
                                             const OctetArray& contentKey, OctetArray& content) {
    const auto ciphertext = readCiphertext(encryptedContentInfo);
    if (!ciphertext) return kBadEnvelopedData;
    if (ciphertext->algorithm != oid::kSeedCbc) return kFailed;
    return decrypt(*ciphertext, CryptoAlgorithmId::kSeed, contentKey, content);
}

}  // namespace vrpki
