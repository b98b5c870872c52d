#pragma once

#include "asn1/types/common.h"

// Password-based encryption (PKCS#5, RFC 2898) and the key that it protects (PKCS#8, RFC 5208).
namespace vrpki {

// PBEParameter ::= SEQUENCE { salt OCTET STRING, iterationCount INTEGER }
class PBEParameter {
public:
    int decode(const OctetArray& der) { return decodeLeniently(der, salt_, iterationCount_); }
    OctetArray encode() const;

    const OctetArray& getSalt() const { return salt_.getValue(); }
    void setSalt(const OctetArray& salt) { salt_.setValue(salt); }
    uint32_t getIterationCount() const { return iterationCount_.getIntegerValue(); }
    void setIterationCount(int count) { iterationCount_.setIntegerValue(count); }

protected:
    asnOctetString salt_;
    asnInteger iterationCount_;
};

// PBKDF2-params ::= SEQUENCE {
//     salt OCTET STRING, iterationCount INTEGER, keyLength INTEGER OPTIONAL,
//     prf AlgorithmIdentifier DEFAULT hmacWithSHA1 }
// A third field is always read as keyLength, so a prf without one does not decode.
class PBKDF2_params : public PBEParameter {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    bool hasKeyLength() const { return keyLength_.has_value(); }
    uint32_t getKeyLength() const { return keyLength_ ? keyLength_->getIntegerValue() : 0; }
    bool hasPrf() const { return !prf_.empty(); }
    const OctetArray& getPrf() const { return prf_; }

private:
    std::optional<asnInteger> keyLength_;
    OctetArray prf_;
};

// PBES2-params ::= SEQUENCE {
//     keyDerivationFunc AlgorithmIdentifier, encryptionScheme AlgorithmIdentifier }
class PBES2_params {
public:
    int decode(const OctetArray& der) { return decodeFields(der, derivation_, scheme_); }
    OctetArray encode() const { return encodeSequence({derivation_.encode(), scheme_.encode()}); }

    std::string getKeyDerivationFunc() const { return derivation_.getAlgorithm(); }
    void setKeyDerivationFunc(std::string_view oid) { derivation_.setAlgorithm(oid); }
    OctetArray getKeyDerivationFuncParameters() const { return derivation_.getParameters(); }
    void setKeyDerivationFuncParameters(const OctetArray& der) { derivation_.setParameters(der); }

    std::string getEncryptionScheme() const { return scheme_.getAlgorithm(); }
    void setEncryptionScheme(std::string_view oid) { scheme_.setAlgorithm(oid); }
    OctetArray getEncryptionSchemeParameters() const { return scheme_.getParameters(); }
    void setEncryptionSchemeParameters(const OctetArray& der) { scheme_.setParameters(der); }

private:
    AlgorithmIdentifier derivation_;
    AlgorithmIdentifier scheme_;
};

// EncryptedPrivateKeyInfo ::= SEQUENCE {
//     encryptionAlgorithm AlgorithmIdentifier, encryptedData OCTET STRING }
// Any SEQUENCE decodes; encryptedData stays empty when it is not there.
class EncryptedPrivateKeyInfo {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    const OctetArray& getEncryptionAlgorithm() const { return encryptionAlgorithm_; }
    void setEncryptionAlgorithm(const OctetArray& der) { encryptionAlgorithm_ = der; }
    const OctetArray& getEncryptedData() const { return encryptedData_.getValue(); }
    void setEncryptedData(const OctetArray& data) { encryptedData_.setValue(data); }

private:
    OctetArray encryptionAlgorithm_;
    asnOctetString encryptedData_;
};

}  // namespace vrpki
