#pragma once

#include "asn1/types/structure.h"

// PKCS#12 (RFC 7292).
namespace vrpki {

class AuthenticatedSafe : public SequenceOf<kPkcsCapacity> {};
class SafeContents : public SequenceOf<kPkcsCapacity> {};

// PFX ::= SEQUENCE { version INTEGER, authSafe ContentInfo, macData MacData OPTIONAL }
class PFX {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    uint32_t getVersion() const { return version_.getIntegerValue(); }
    void setVersion(int version) { version_.setIntegerValue(version); }
    const OctetArray& getAuthSafe() const { return authSafe_; }
    void setAuthSafe(const OctetArray& der) { authSafe_ = der; }
    bool hasMacData() const { return !macData_.empty(); }
    const OctetArray& getMacData() const { return macData_; }
    void setMacData(const OctetArray& der) { macData_ = der; }

private:
    asnInteger version_;
    OctetArray authSafe_;
    OctetArray macData_;
};

// MacData ::= SEQUENCE { mac DigestInfo, macSalt OCTET STRING, iterations INTEGER DEFAULT 1 }
// iterations is always written.
class MacData {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    const OctetArray& getMac() const { return mac_; }
    void setMac(const OctetArray& der) { mac_ = der; }
    const OctetArray& getMacSalt() const { return macSalt_.getValue(); }
    void setMacSalt(const OctetArray& salt) { macSalt_.setValue(salt); }
    uint32_t getIterations() const { return iterations_.getIntegerValue(); }
    void setIterations(int count) { iterations_.setIntegerValue(count); }

private:
    OctetArray mac_;
    asnOctetString macSalt_;
    asnInteger iterations_;
};

// SafeBag ::= SEQUENCE {
//     bagId OBJECT IDENTIFIER, bagValue [0] EXPLICIT ANY,
//     bagAttributes SET OF PKCS12Attribute OPTIONAL }
// The value of every bag that the library knows is a SEQUENCE.
class SafeBag {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    std::string getBagId() const { return bagId_.getOIDValue(); }
    void setBagId(std::string_view oid) { bagId_.setOIDValue(oid); }
    const OctetArray& getBagValue() const { return bagValue_; }
    void setBagValue(const OctetArray& der) { bagValue_ = der; }
    bool hasBagAttributes() const { return !bagAttributes_.empty(); }
    const OctetArray& getBagAttributes() const { return bagAttributes_; }
    void setBagAttributes(const OctetArray& der) { bagAttributes_ = der; }

private:
    asnObjectIdentifier bagId_;
    OctetArray bagValue_;
    OctetArray bagAttributes_;
};

// CertBag ::= SEQUENCE { certId OBJECT IDENTIFIER, certValue [0] EXPLICIT OCTET STRING }
class CertBag {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    std::string getCertId() const { return certId_.getOIDValue(); }
    void setCertId(std::string_view oid) { certId_.setOIDValue(oid); }

    // The DER of the OCTET STRING that holds the certificate.
    const OctetArray& getCertValue() const { return certValue_; }
    void setCertValue(const OctetArray& der) { certValue_ = der; }

private:
    asnObjectIdentifier certId_;
    OctetArray certValue_;
};

// PKCS12Attribute ::= SEQUENCE { attrId OBJECT IDENTIFIER, attrValues SET OF ANY }
class PKCS12Attribute : public TypeAndValue {
public:
    int decode(const OctetArray& der);  // an attrId of another type stays empty

    std::string getAttrId() const { return type_.getOIDValue(); }
    void setAttrId(std::string_view oid) { type_.setOIDValue(oid); }
    void setAttrValues(const OctetArray& der) { value_ = der; }
};

}  // namespace vrpki
