#pragma once

#include "asn1/types/common.h"

// Certificates and CRLs (RFC 5280). The library reads them and never writes one.
namespace vrpki {

class UniqueIdentifier : public asnBitString {};

// SEQUENCE { toBeSigned, signatureAlgorithm AlgorithmIdentifier, signatureValue BIT STRING }
class SignedObject {
public:
    std::string getSignatureAlgorithm() const { return signatureAlgorithm_.getAlgorithm(); }
    OctetArray getSignatureValue() const { return signatureValue_.getBitStringValue(); }

protected:
    int decodeParts(const std::optional<asnSequence>& fields);

    OctetArray toBeSigned_;

private:
    AlgorithmIdentifier signatureAlgorithm_;
    asnBitString signatureValue_;
};

class Certificate : public SignedObject {
public:
    int decode(const OctetArray& der) { return decodeParts(decodeSequence(der, 3, 3)); }

    const OctetArray& getTbsCertificate() const { return toBeSigned_; }
    OctetArray getSubjectPublicKey() const;  // empty when it cannot be read
};

class CertificateList : public SignedObject {
public:
    int decode(const OctetArray& der) { return decodeParts(decodeSequence(der)); }

    const OctetArray& getTbsCertList() const { return toBeSigned_; }
};

// TBSCertificate ::= SEQUENCE {
//     version [0] EXPLICIT INTEGER DEFAULT 0, serialNumber CertificateSerialNumber,
//     signature AlgorithmIdentifier, issuer Name, validity Validity, subject Name,
//     subjectPublicKeyInfo SubjectPublicKeyInfo,
//     issuerUniqueID [1] IMPLICIT UniqueIdentifier OPTIONAL,
//     subjectUniqueID [2] IMPLICIT UniqueIdentifier OPTIONAL,
//     extensions [3] EXPLICIT Extensions OPTIONAL }
class TBSCertificate {
public:
    TBSCertificate() = default;
    explicit TBSCertificate(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der);

    uint32_t getVersion() const { return version_.getIntegerValue(); }  // 2 for version 3
    const OctetArray& getSerialNumber() const { return serialNumber_.getValue(); }
    std::string getSignature() const { return signature_.getAlgorithm(); }
    const OctetArray& getIssuer() const { return issuer_; }
    const OctetArray& getValidity() const { return validity_; }
    const OctetArray& getSubject() const { return subject_; }
    const OctetArray& getSubjectPublicKeyInfo() const { return subjectPublicKeyInfo_; }

    // As the DER of a BIT STRING.
    bool hasIssuerUniqueID() const { return !issuerUniqueID_.empty(); }
    const OctetArray& getIssuerUniqueID() const { return issuerUniqueID_; }
    bool hasSubjectUniqueID() const { return !subjectUniqueID_.empty(); }
    const OctetArray& getSubjectUniqueID() const { return subjectUniqueID_; }

    bool hasExtensions() const { return !extensions_.empty(); }
    const OctetArray& getExtensions() const { return extensions_; }

private:
    bool decodeOptionalField(const OctetArray& element);

    Version version_;
    CertificateSerialNumber serialNumber_;
    AlgorithmIdentifier signature_;
    OctetArray issuer_;
    OctetArray validity_;
    OctetArray subject_;
    OctetArray subjectPublicKeyInfo_;
    OctetArray issuerUniqueID_;
    OctetArray subjectUniqueID_;
    OctetArray extensions_;
};

// Validity ::= SEQUENCE { notBefore Time, notAfter Time }
class Validity {
public:
    Validity() = default;
    explicit Validity(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der) { return decodeFields(der, notBefore_, notAfter_); }

    const OctetArray& getNotBefore() const { return notBefore_; }
    const OctetArray& getNotAfter() const { return notAfter_; }

private:
    OctetArray notBefore_;
    OctetArray notAfter_;
};

// Time ::= CHOICE { utcTime UTCTime, generalTime GeneralizedTime }
// One that names no moment does not decode.
class Time {
public:
    enum class Kind { kNone, kUtcTime, kGeneralizedTime };

    int decode(const OctetArray& der);

    Kind getChoice() const { return kind_; }
    // Korean time: twelve digits for a UTCTime, fourteen for a GeneralizedTime.
    std::string getTime() const {
        return kind_ == Kind::kUtcTime ? longTime_.substr(2) : longTime_;
    }

    // Fourteen digits of either kind. Twelve lose the century where Korea has already entered 2050.
    const std::string& getLongTime() const { return longTime_; }

private:
    std::string longTime_;
    Kind kind_ = Kind::kNone;
};

// SubjectPublicKeyInfo ::= SEQUENCE { algorithm AlgorithmIdentifier, subjectPublicKey BIT STRING }
class SubjectPublicKeyInfo {
public:
    SubjectPublicKeyInfo() = default;
    explicit SubjectPublicKeyInfo(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der) { return decodeFields(der, algorithm_, subjectPublicKey_); }

    std::string getAlgorithm() const { return algorithm_.getAlgorithm(); }
    OctetArray getSubjectPublicKey() const { return subjectPublicKey_.getBitStringValue(); }

private:
    AlgorithmIdentifier algorithm_;
    asnBitString subjectPublicKey_;
};

// TBSCertList ::= SEQUENCE {
//     version Version OPTIONAL, signature AlgorithmIdentifier, issuer Name,
//     thisUpdate Time, nextUpdate Time OPTIONAL, revokedCertificates SEQUENCE OF ... OPTIONAL,
//     crlExtensions [0] EXPLICIT Extensions OPTIONAL }
// nextUpdate is empty where the CRL has none; the chain checks refuse such a CRL.
class TBSCertList {
public:
    int decode(const OctetArray& der);

    uint32_t getVersion() const { return version_.getIntegerValue(); }
    std::string getSignature() const { return signature_.getAlgorithm(); }
    const OctetArray& getIssuer() const { return issuer_; }
    const OctetArray& getThisUpdate() const { return thisUpdate_; }
    const OctetArray& getNextUpdate() const { return nextUpdate_; }
    bool hasRevokedCertificates() const { return !revokedCertificates_.empty(); }
    const OctetArray& getRevokedCertificates() const { return revokedCertificates_; }
    const OctetArray& getCrlExtensions() const { return crlExtensions_; }

private:
    Version version_;
    AlgorithmIdentifier signature_;
    OctetArray issuer_;
    OctetArray thisUpdate_;
    OctetArray nextUpdate_;
    OctetArray revokedCertificates_;
    OctetArray crlExtensions_;
};

}  // namespace vrpki
