#pragma once

#include "asn1/strings.h"
#include "asn1/types/common.h"

// The types with which the national PKI ties a certificate to its holder's identity number.
namespace vrpki {

// identityData ::= SEQUENCE { realName UTF8String, userInfo ANY OPTIONAL }
// The value of an otherName in the subjectAltName. userInfo is a SEQUENCE of type-and-value pairs,
// the first of which holds the VID.
class identityData {
public:
    int decode(const OctetArray& der);

    // In CP949; empty when the field is of another type.
    std::string getRealName() const { return realName_.getStringValue(); }

    bool hasUserInfo() const { return !userInfo_.empty(); }
    const OctetArray& getUserInfo() const { return userInfo_; }

private:
    asnUTF8String realName_;
    OctetArray userInfo_;
};

// VID ::= SEQUENCE { hashAlg HashAlgorithm, virtualID [0] EXPLICIT OCTET STRING }
// The decoder takes any two tags around virtualID.
class VID {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    std::string getHashAlgorithm() const { return hashAlg_.getAlgorithm(); }
    void setHashAlgorithm(std::string_view oid, const OctetArray& parameters = {});
    const OctetArray& getVirtualID() const { return virtualID_.getValue(); }
    void setVirtualID(const OctetArray& octets) { virtualID_.setValue(octets); }

private:
    HashAlgorithm hashAlg_;
    asnOctetString virtualID_;
};

// HashContent ::= SEQUENCE { idn PrintableString, randomNum BIT STRING }
// virtualID is the hash of the hash of this.
class HashContent {
public:
    OctetArray encode() const;

    void setIdn(std::string_view identityNumber) { idn_.setPrintableStringValue(identityNumber); }
    void setRandomNum(const OctetArray& randomNum) { randomNum_.setValue(randomNum, 0); }

private:
    asnPrintableString idn_;
    asnBitString randomNum_;
};

// KCAC_EncryptedContent ::= SEQUENCE { vid VID, randomNum BIT STRING }
class KCAC_EncryptedContent {
public:
    OctetArray encode() const { return encodeSequence({vid_, randomNum_.doASNEncoding()}); }

    void setVid(const OctetArray& der) { vid_ = der; }
    void setRandomNum(const OctetArray& randomNum) { randomNum_.setValue(randomNum, 0); }

private:
    OctetArray vid_;
    asnBitString randomNum_;
};

// EncryptedVID ::= SEQUENCE {
//     encryptionAlgorithm [2] EXPLICIT VIDEncryptionAlgorithm,
//     recipient           [3] EXPLICIT IssuerAndSerialNumber,
//     encryptedVID        [4] EXPLICIT OCTET STRING }  -- a KCAC_EncryptedContent
class EncryptedVID {
public:
    OctetArray encode() const;

    void setEncryptionAlgorithm(std::string_view oid, const OctetArray& parameters = {});
    void setIssuerAndSerialNumber(const OctetArray& der) { recipient_ = der; }
    void setEncryptedVid(const OctetArray& ciphertext) { encryptedVID_.setValue(ciphertext); }

private:
    VIDEncryptionAlgorithm encryptionAlgorithm_;
    OctetArray recipient_;
    asnOctetString encryptedVID_;
};

}  // namespace vrpki
