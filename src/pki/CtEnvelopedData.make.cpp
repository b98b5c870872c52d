/*
 * Makes an envelope in two stages: SetRecipientInfo collects certificates, then makeEnvelopedData
 * encrypts one content key to each of them with RSA and the content once under that key. The
 * encoding grows from the inside out, from the recipient records and the EncryptedContentInfo to
 * the EnvelopedData and the ContentInfo around it. The content key comes from the caller. Making
 * leaves the collected recipients in place, so a further call addresses the same ones.
 */
#include "pki/CtEnvelopedData.h"
#include "asn1/types/content.h"
#include "asn1/types/pkcs1.h"
#include "crypto/CryptoAsymmetric.h"
#include "crypto/CryptoSymmetric.h"
#include "pki/oidFields.h"
#include "pki/signatures.h"
#include "settings.h"

namespace vrpki {
namespace {

using Result = CtEnvelopedData::Result;
using enum CtEnvelopedData::Result;

// Gives the encoded identifier by which a recipient finds its record. A certificate whose key
// identifier is absent or empty gives nothing for version 2, though it may still serve for version
// 0.
std::optional<OctetArray> identify(const DecodedCertificate& certificate, int version) {
    if (version != CtEnvelopedData::kKeyIdentifierVersion) {
        return certificate.issuerAndSerialNumber();
    }
    const OctetArray* keyIdentifier = certificate.extensions().last(oid::kSubjectKeyIdentifier);
    if (!keyIdentifier || keyIdentifier->empty()) return {};
    RecipientIdentifier identifier;
    identifier.setValue(*keyIdentifier, RecipientIdentifier::Kind::kSubjectKeyIdentifier);
    return identifier.encode();
}

Result encryptKey(const OctetArray& publicKey, const OctetArray& contentKey,
                  OctetArray& encryptedKey) {
    const auto key = decodeAs<RSAPublicKey>(publicKey);
    if (!key) return kFailed;
    // The modulus only selects the RSA size; the encryption takes the key in its encoded form.
    const auto size = rsaSizeOf(key->getModulus());
    if (!size) return kUnsupportedPublicKeySize;
    const bool encrypted = CryptoAsymmetric().encrypt(*size, CryptoKeyType::kPublic, publicKey,
                                                      contentKey, encryptedKey);
    return encrypted ? kOk : kKeyEncryptionFailed;
}

// The EncryptedContentInfo. The IV is always the same, so a content key must never be used twice.
std::optional<OctetArray> encryptContent(const OctetArray& content, const OctetArray& contentKey) {
    const OctetArray iv = OctetArray::borrow(asBytes(settings::kBuiltinIv));
    OctetArray encrypted;
    if (!CryptoSymmetric().encrypt(CryptoAlgorithmId::kSeed, CryptoCipherMode::kCbc, contentKey, iv,
                                   content, encrypted, CryptoPadding::kPkcs5)) {
        return {};
    }
    EncryptedContentInfo info;
    info.setContentType(oid::kData);
    // The IV travels as the algorithm's OCTET STRING parameter, where readCiphertext looks for it,
    // so opening takes it from the envelope and not from the settings.
    info.setContentEncryptionAlgorithm(oid::kSeedCbc, encodeOctetString(iv));
    info.setEncryptedContent(encrypted);
    return info.encode();
}

// The version must be the one the records were made with, because a reader tells from it how the
// recipients are named.
std::optional<OctetArray> encodeEnvelopedData(int version, const RecipientInfos& recipients,
                                              const OctetArray& content,
                                              const OctetArray& contentKey) {
    const auto encrypted = encryptContent(content, contentKey);
    if (!encrypted) return {};
    EnvelopedData envelope;
    envelope.setVersion(version);
    envelope.setRecipientInfos(recipients.encode());
    envelope.setEncryptedContentInfo(*encrypted);
    return envelope.encode();
}

}  // namespace

Result CtEnvelopedData::Recipient::encodeInfo(int version, const OctetArray& contentKey,
                                              OctetArray& info) const {
    const auto publicKey = certificate.publicKey();
    // This asks more than SetRecipientInfo, which looks only for a fault of the extension list as
    // a whole, so a certificate accepted there can still fail here.
    if (!publicKey || !certificate.extensions().ok()) return kFailed;
    const auto identifier = identify(certificate, version);
    if (!identifier) return kBadRecipientCertificate;
    // SetRecipientInfo checked only that the OID can be written; whether it names RSA is decided
    // here.
    if (!oid::startsAs(keyEncryptionOid, oid::kRsaEncryption)) return kUnsupportedKeyEncryption;
    OctetArray encryptedKey;
    // kOk is 0, so the condition holds for every other code and passes it on unchanged.
    if (const Result failure = encryptKey(*publicKey, contentKey, encryptedKey)) return failure;

    KeyTransRecipientInfo record;
    record.setVersion(version);
    record.setRid(*identifier);
    record.setKeyEncryptionAlgorithm(keyEncryptionOid);
    record.setEncryptedKey(encryptedKey);
    info = record.encode();
    return kOk;
}

Result CtEnvelopedData::SetRecipientInfo(const OctetArray& certificate,
                                         oid::Text keyEncryptionOid) {
    // With five recipients held, a sixth is refused. setEnvelopedData applies the same limit when
    // it loads an envelope.
    if (recipients_.size() == kMaxRecipients) return kTooManyRecipients;
    DecodedCertificate decoded(certificate);
    if (!decoded.ok() || decoded.extensions().fault() == ExtensionList::Fault::kList) {
        return kBadRecipientCertificate;
    }
    if (!fitsAlgorithmField(keyEncryptionOid) || !isWritableOid(keyEncryptionOid)) {
        return kUnsupportedKeyEncryption;
    }
    // The OID is kept as a string of its own, since it is read only later, when the envelope is
    // made. Nothing is added before all checks have passed.
    recipients_.push_back({std::move(decoded), std::string(keyEncryptionOid)});
    return kOk;
}

Result CtEnvelopedData::makeEnvelopedData(int version, const OctetArray& content,
                                          const OctetArray& contentKey,
                                          oid::Text contentEncryptionOid,
                                          OctetArray& output) const {
    if (version != kIssuerAndSerialVersion && version != kKeyIdentifierVersion) {
        return kUnsupportedVersion;
    }
    if (recipients_.empty()) return kNoRecipients;
    RecipientInfos infos;
    for (const Recipient& recipient : recipients_) {
        OctetArray info;
        // One recipient that fails ends the whole call, so no envelope comes out that silently
        // lacks a recipient.
        if (const Result failure = recipient.encodeInfo(version, contentKey, info)) return failure;
        infos.addElement(info);
    }

    // This comes after the recipients, so if both a recipient and the cipher are unusable, the
    // caller gets the recipient's code.
    if (contentEncryptionOid != oid::kSeedCbc) return kUnsupportedContentEncryption;
    const auto envelope = encodeEnvelopedData(version, infos, content, contentKey);
    if (!envelope) return kContentEncryptionFailed;
    const OctetArray contentInfo = encodeContentInfo(oid::kEnvelopedData, *envelope);
    // An empty encoding counts as failure and is caught before output is assigned.
    if (contentInfo.empty()) return kFailed;
    output = contentInfo;
    return kOk;
}

}  // namespace vrpki
