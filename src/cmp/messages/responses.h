#pragma once

#include "cmp/messages/common.h"

// The CA's answer to a certificate request (RFC 2510). Elements of an unknown type are skipped.
namespace vrpki {

class Certificates : public CmpList {};
class CertResponses : public CmpList {};

// CertRepMessage ::= SEQUENCE {
//     caPubs [1] SEQUENCE OF Certificate OPTIONAL, response SEQUENCE OF CertResponse }
class stCertRepMessage {
public:
    int decode(const OctetArray& der);

    bool hasCaPubs() const { return !caPubs_.empty(); }
    const OctetArray& getCaPubs() const { return caPubs_; }
    const OctetArray& getResponse() const { return response_; }

private:
    OctetArray caPubs_;
    OctetArray response_;
};

// CertResponse ::= SEQUENCE {
//     certReqId INTEGER, status PKIStatusInfo, certifiedKeyPair CertifiedKeyPair OPTIONAL,
//     rspInfo OCTET STRING OPTIONAL }
class stCertResponse {
public:
    int decode(const OctetArray& der);

    const OctetArray& getStatus() const { return status_; }
    bool hasCertifiedKeyPair() const { return !certifiedKeyPair_.empty(); }
    const OctetArray& getCertifiedKeyPair() const { return certifiedKeyPair_; }
    bool hasRspInfo() const { return !rspInfo_.empty(); }

private:
    asnInteger certReqId_;
    OctetArray status_;
    OctetArray certifiedKeyPair_;
    OctetArray rspInfo_;
};

// CertifiedKeyPair ::= SEQUENCE {
//     certOrEncCert CertOrEncCert, privateKey [0] EncryptedValue OPTIONAL,
//     publicationInfo [1] PKIPublicationInfo OPTIONAL }
class stCertifiedKeyPair {
public:
    int decode(const OctetArray& der);

    const OctetArray& getCertOrEncCert() const { return certOrEncCert_; }
    bool hasPrivateKey() const { return !privateKey_.empty(); }
    bool hasPublicationInfo() const { return !publicationInfo_.empty(); }

private:
    OctetArray certOrEncCert_;
    OctetArray privateKey_;
    OctetArray publicationInfo_;
};

// CertOrEncCert ::= CHOICE { certificate [0] Certificate, encryptedCert [1] EncryptedValue }
// Any other element decodes, and reads as an empty certificate.
class stCertOrEncCert {
public:
    enum class Kind { kCertificate, kEncryptedCert };

    int decode(const OctetArray& der);

    Kind getChoice() const { return kind_; }
    const OctetArray& getCertificate() const { return value_; }  // the DER of either alternative

private:
    Kind kind_ = Kind::kCertificate;
    OctetArray value_;
};

// EncryptedValue ::= SEQUENCE {
//     intendedAlg [0] AlgorithmIdentifier OPTIONAL, symmAlg [1] AlgorithmIdentifier OPTIONAL,
//     encSymmKey [2] BIT STRING OPTIONAL, keyAlg [3] AlgorithmIdentifier OPTIONAL,
//     valueHint [4] OCTET STRING OPTIONAL, encValue BIT STRING }
// RFC 2511. The tags are implicit, but for all except encSymmKey an explicit one is read too.
class stEncryptedValue {
public:
    int decode(const OctetArray& der);

    const OctetArray& getSymmAlg() const { return symmAlg_; }
    bool hasEncSymmKey() const { return !encSymmKey_.empty(); }
    const OctetArray& getEncSymmKey() const { return encSymmKey_; }  // the DER of a BIT STRING
    OctetArray getEncValue() const { return encValue_.getBitStringValue(); }

private:
    bool decodeOptionalField(const OctetArray& element);

    OctetArray intendedAlg_;
    OctetArray symmAlg_;
    OctetArray encSymmKey_;
    OctetArray keyAlg_;
    OctetArray valueHint_;
    asnBitString encValue_;
};

}  // namespace vrpki
