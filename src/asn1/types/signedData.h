#pragma once

#include "asn1/types/common.h"

// PKCS#7 SignedData (RFC 2315). Implicitly tagged sets are held under the SET tag.
namespace vrpki {

// SignedData ::= SEQUENCE {
//     version Version, digestAlgorithms DigestAlgorithmIdentifiers, contentInfo ContentInfo,
//     certificates [0] IMPLICIT ExtendedCertificatesAndCertificates OPTIONAL,
//     crls [1] IMPLICIT CertificateRevocationLists OPTIONAL, signerInfos SignerInfos }
class SignedData {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    uint32_t getVersion() const { return version_.getIntegerValue(); }
    void setVersion(int version) { version_.setIntegerValue(version); }
    const OctetArray& getDigestAlgorithms() const { return digestAlgorithms_; }
    void setDigestAlgorithms(const OctetArray& der) { digestAlgorithms_ = der; }
    const OctetArray& getContentInfo() const { return contentInfo_; }
    void setContentInfo(const OctetArray& der) { contentInfo_ = der; }
    bool hasCertificates() const { return !certificates_.empty(); }
    const OctetArray& getCertificates() const { return certificates_; }
    void setCertificates(const OctetArray& der) { certificates_ = der; }
    bool hasCrls() const { return !crls_.empty(); }
    const OctetArray& getSignerInfos() const { return signerInfos_; }
    void setSignerInfos(const OctetArray& der) { signerInfos_ = der; }

private:
    Version version_;
    OctetArray digestAlgorithms_;
    OctetArray contentInfo_;
    OctetArray certificates_;
    OctetArray crls_;
    OctetArray signerInfos_;
};

// SignerInfo ::= SEQUENCE {
//     version Version, sid CHOICE { IssuerAndSerialNumber, [0] SubjectKeyIdentifier },
//     digestAlgorithm DigestAlgorithmIdentifier,
//     authenticatedAttributes [0] IMPLICIT Attributes OPTIONAL,
//     digestEncryptionAlgorithm DigestEncryptionAlgorithmIdentifier, encryptedDigest OCTET STRING,
//     unauthenticatedAttributes [1] IMPLICIT Attributes OPTIONAL }
class SignerInfo {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    uint32_t getVersion() const { return version_.getIntegerValue(); }
    void setVersion(int version) { version_.setIntegerValue(version); }

    // An IssuerAndSerialNumber; empty where the signer is named by a key identifier.
    const OctetArray& getSid() const { return sid_; }
    void setSid(const OctetArray& der) { sid_ = der; }
    const OctetArray& getSubjectKeyIdentifier() const { return subjectKeyIdentifier_.getValue(); }

    std::string getDigestAlgorithm() const { return digestAlgorithm_.getAlgorithm(); }
    void setDigestAlgorithm(std::string_view oid) { digestAlgorithm_.setAlgorithm(oid); }

    // The very bytes that a signature over attributes covers.
    bool hasAuthenticatedAttributes() const { return !authenticated_.empty(); }
    const OctetArray& getAuthenticatedAttributes() const { return authenticated_; }
    void setAuthenticatedAttributes(const OctetArray& der) { authenticated_ = der; }

    std::string getDigestEncryptionAlgorithm() const { return encryption_.getAlgorithm(); }
    void setDigestEncryptionAlgorithm(std::string_view oid) { encryption_.setAlgorithm(oid); }
    const OctetArray& getEncryptedDigest() const { return encryptedDigest_.getValue(); }
    void setEncryptedDigest(const OctetArray& signature) { encryptedDigest_.setValue(signature); }

    bool hasUnauthenticatedAttributes() const { return !unauthenticated_.empty(); }
    void setUnauthenticatedAttributes(const OctetArray& der) { unauthenticated_ = der; }

private:
    bool decodeSid(const OctetArray& field);

    Version version_;
    OctetArray sid_;
    asnOctetString subjectKeyIdentifier_;
    DigestAlgorithmIdentifier digestAlgorithm_;
    OctetArray authenticated_;
    DigestEncryptionAlgorithmIdentifier encryption_;
    asnOctetString encryptedDigest_;
    OctetArray unauthenticated_;
};

class DigestAlgorithmIdentifiers : public SetOf<kPkcsCapacity> {};
class SignerInfos : public SetOf<kPkcsCapacity> {};

}  // namespace vrpki
