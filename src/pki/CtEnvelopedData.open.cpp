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

struct ContentCipher {
    CryptoAlgorithmId algorithm;
    size_t keySize;
};

// A key of another length is a wrong key, whatever the cipher would make of it.
std::optional<ContentCipher> cipherOf(oid::Text algorithm, bool usesKeyIdentifiers) {
    using enum CryptoAlgorithmId;
    constexpr ContentCipher seed{kSeed, Seed::kKeySize};
    constexpr ContentCipher des{kDes, Des::kKeySize};
    constexpr ContentCipher tripleDes{kTripleDes, TripleDes::kKeySize};
    if (algorithm == oid::kSeedCbc) return seed;
    if (oid::startsAs(algorithm, oid::kDesCbc)) return des;
    if (usesKeyIdentifiers) return {};
    if (oid::startsAs(algorithm, oid::kSeedCbc)) return seed;
    if (oid::startsAs(algorithm, oid::kDesEde3Cbc)) return tripleDes;
    return {};
}

// Whether the block holds a key of the cipher's length must not show, or answers to envelopes
// made up to ask would decrypt the block (Bleichenbacher's attack). A block that holds none gives
// instead a key that the private key and the block decide, chosen by a mask (RsaTakeKey), and the
// content is decrypted with it as with any key: the call fails, or hands out garbage, as for a
// wrong key, and the same on every call. The time may tell the lengths of the modulus, the key and
// the content, never which key it was.
Result decryptKey(const KeyTransRecipientInfo& record, const OctetArray& privateKey,
                  const std::optional<ContentCipher>& cipher, OctetArray& contentKey) {
    if (record.getKeyEncryptionAlgorithm() != oid::kRsaEncryption) return kFailed;
    const auto key = decodeAs<RSAPrivateKey>(privateKey);
    if (!key) return kFailed;
    const auto size = signedRsaSizeOf(key->getModulus());
    if (!size) return kUnsupportedPrivateKeySize;
    if (!cipher) return kFailed;
    const bool decrypted = CryptoAsymmetric().decryptKey(
        *size, privateKey, record.getEncryptedKey(), cipher->keySize, contentKey);
    return decrypted ? kOk : kFailed;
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
    const auto ciphertext = readCiphertext(loaded_.getEncryptedContentInfo());
    const auto cipher =
        ciphertext ? cipherOf(ciphertext->algorithm, usesKeyIdentifiers()) : std::nullopt;
    OctetArray contentKey;
    if (const Result failure = decryptKey(record, privateKey, cipher, contentKey)) return failure;
    return decrypt(*ciphertext, cipher->algorithm, contentKey, content);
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
