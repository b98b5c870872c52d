#pragma once

#include "asn1/types/common.h"

// EnvelopedData with key-transport recipients (RFC 2315, RFC 5652).
namespace vrpki {

class EncryptedKey : public asnOctetString {};
class RecipientInfos : public SetOf<kPkcsCapacity> {};

// EnvelopedData ::= SEQUENCE {
//     version Version, originatorInfo [0] IMPLICIT OriginatorInfo OPTIONAL,
//     recipientInfos RecipientInfos, encryptedContentInfo EncryptedContentInfo,
//     unprotectedAttrs [1] IMPLICIT Attributes OPTIONAL }
// unprotectedAttrs is looked for only in a SEQUENCE of five or more elements.
class EnvelopedData {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    uint32_t getVersion() const { return version_.getIntegerValue(); }
    void setVersion(int version) { version_.setIntegerValue(version); }
    bool hasOriginatorInfo() const { return !originatorInfo_.empty(); }
    const OctetArray& getRecipientInfos() const { return recipientInfos_; }
    void setRecipientInfos(const OctetArray& der) { recipientInfos_ = der; }
    const OctetArray& getEncryptedContentInfo() const { return encryptedContentInfo_; }
    void setEncryptedContentInfo(const OctetArray& der) { encryptedContentInfo_ = der; }
    bool hasUnprotectedAttrs() const { return !unprotectedAttrs_.empty(); }

private:
    Version version_;
    OctetArray originatorInfo_;
    OctetArray recipientInfos_;
    OctetArray encryptedContentInfo_;
    OctetArray unprotectedAttrs_;
};

// KeyTransRecipientInfo ::= SEQUENCE {
//     version Version, rid RecipientIdentifier,
//     keyEncryptionAlgorithm KeyEncryptionAlgorithmIdentifier, encryptedKey EncryptedKey }
class KeyTransRecipientInfo {
public:
    int decode(const OctetArray& der) {
        return decodeLeniently(der, version_, rid_, algorithm_, encryptedKey_);
    }
    OctetArray encode() const;

    void setVersion(int version) { version_.setIntegerValue(version); }
    const OctetArray& getRid() const { return rid_; }
    void setRid(const OctetArray& der) { rid_ = der; }
    std::string getKeyEncryptionAlgorithm() const { return algorithm_.getAlgorithm(); }
    void setKeyEncryptionAlgorithm(std::string_view oid) { algorithm_.setAlgorithm(oid); }
    const OctetArray& getEncryptedKey() const { return encryptedKey_.getValue(); }
    void setEncryptedKey(const OctetArray& key) { encryptedKey_.setValue(key); }

private:
    Version version_;
    OctetArray rid_;
    KeyEncryptionAlgorithmIdentifier algorithm_;
    EncryptedKey encryptedKey_;
};

// PKCS#7's name for a version-0 KeyTransRecipientInfo, whose rid is an IssuerAndSerialNumber.
class RecipientInfo : public KeyTransRecipientInfo {
public:
    const OctetArray& getIssuerAndSerialNumber() const { return getRid(); }
};

// RecipientIdentifier ::= CHOICE {
//     issuerAndSerialNumber IssuerAndSerialNumber, subjectKeyIdentifier [0] SubjectKeyIdentifier }
class RecipientIdentifier {
public:
    enum class Kind { kNone, kIssuerAndSerialNumber, kSubjectKeyIdentifier };

    // A key identifier is given as the DER of its OCTET STRING.
    void setValue(const OctetArray& der, Kind kind);
    OctetArray encode() const;

private:
    OctetArray identifier_;
    Kind kind_ = Kind::kNone;
};

}  // namespace vrpki
