#pragma once

#include "asn1/types/structure.h"

// The types that X.509 and the PKCS family share.
namespace vrpki {

class Version : public asnInteger {};
class CertificateSerialNumber : public asnInteger {};
class AttributeType : public asnObjectIdentifier {};

// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER, parameters ANY OPTIONAL }
// RFC 5280. Absent parameters are read and written as NULL.
class AlgorithmIdentifier {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    std::string getAlgorithm() const { return algorithm_.getOIDValue(); }
    void setAlgorithm(std::string_view oid) { algorithm_.setOIDValue(oid); }

    bool hasParameters() const { return !parameters_.empty(); }
    OctetArray getParameters() const { return hasParameters() ? parameters_ : encodeNull(); }
    void setParameters(const OctetArray& der) { parameters_ = der; }

private:
    asnObjectIdentifier algorithm_;
    OctetArray parameters_;
};

class DigestAlgorithmIdentifier : public AlgorithmIdentifier {};
class DigestEncryptionAlgorithmIdentifier : public AlgorithmIdentifier {};
class EncryptionAlgorithmIdentifier : public AlgorithmIdentifier {};
class ContentEncryptionAlgorithmIdentifier : public AlgorithmIdentifier {};
class KeyEncryptionAlgorithmIdentifier : public AlgorithmIdentifier {};
class HashAlgorithm : public AlgorithmIdentifier {};
class VIDHashAlgorithm : public AlgorithmIdentifier {};
class VIDEncryptionAlgorithm : public AlgorithmIdentifier {};

// Attribute ::= SEQUENCE { type AttributeType, values SET OF ANY }
// RFC 2315
class Attribute : public TypeAndValue {
public:
    std::string getType() const { return type_.getOIDValue(); }
    void setType(std::string_view oid) { type_.setOIDValue(oid); }
    const OctetArray& getValues() const { return value_; }
    void setValues(const OctetArray& der) { value_ = der; }
};

class Attributes : public SetOf<kPkcsCapacity> {};
class ExtendedCertificatesAndCertificates : public SetOf<kPkcsCapacity> {};

// IssuerAndSerialNumber ::= SEQUENCE { issuer Name, serialNumber CertificateSerialNumber }
// RFC 2315
class IssuerAndSerialNumber {
public:
    IssuerAndSerialNumber() = default;
    explicit IssuerAndSerialNumber(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der) { return decodeFields(der, issuer_, serialNumber_); }
    OctetArray encode() const;

    const OctetArray& getIssuer() const { return issuer_; }
    void setIssuer(const OctetArray& der) { issuer_ = der; }
    const OctetArray& getSerialNumber() const { return serialNumber_.getValue(); }
    void setSerialNumber(const OctetArray& content) { serialNumber_.setValue(content); }

private:
    OctetArray issuer_;
    CertificateSerialNumber serialNumber_;
};

}  // namespace vrpki
