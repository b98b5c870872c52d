#pragma once

#include "cmp/messages/common.h"

// Certificate requests (RFC 2511), whose tags are implicit. A class that has to give a field a tag
// encodes as nothing unless that field is a SEQUENCE with elements.
namespace vrpki {

// CertReqMessages ::= SEQUENCE OF CertReqMsg
class stCertReqMessages : public CmpList {
public:
    bool addCertReqMsg(const OctetArray& der) { return addElement(der); }
};

// SEQUENCE OF AttributeTypeAndValue, for controls and regInfo
class AttributeTypeAndValues : public CmpList {
public:
    bool addAttribute(const OctetArray& der) { return addElement(der); }
};

// CertReqMsg ::= SEQUENCE {
//     certReq CertRequest, pop ProofOfPossession OPTIONAL,
//     regInfo SEQUENCE OF AttributeTypeAndValue OPTIONAL }
class stCertReqMsg {
public:
    OctetArray encode() const { return encodeSequence({certReq_, pop_, regInfo_}); }

    void setCertReq(const OctetArray& der) { certReq_ = der; }
    void setPop(const OctetArray& der) { pop_ = der; }
    void setRegInfo(const OctetArray& der) { regInfo_ = der; }

private:
    OctetArray certReq_;
    OctetArray pop_;
    OctetArray regInfo_;
};

// CertRequest ::= SEQUENCE {
//     certReqId INTEGER, certTemplate CertTemplate, controls Controls OPTIONAL }
class stCertRequest {
public:
    OctetArray encode() const;

    void setCertReqId(int id) { certReqId_.setIntegerValue(id); }
    void setCertTemplate(const OctetArray& der) { certTemplate_ = der; }
    void setControls(const OctetArray& der) { controls_ = der; }

private:
    asnInteger certReqId_;
    OctetArray certTemplate_;
    OctetArray controls_;
};

// CertTemplate ::= SEQUENCE {
//     ..., serialNumber [1] INTEGER OPTIONAL, ..., publicKey [6] SubjectPublicKeyInfo OPTIONAL, ...
//     }
// The CA fills in the other eight fields.
class stCertTemplate {
public:
    OctetArray encode() const;

    void setSerialNumber(const OctetArray& content);
    void setPublicKey(const OctetArray& der) { publicKey_ = der; }

private:
    OctetArray serialNumber_;
    OctetArray publicKey_;
};

// ProofOfPossession ::= CHOICE { ..., signature [1] POPOSigningKey, ... }
class stProofOfPossession {
public:
    enum class Kind { kSignature = 1 };

    OctetArray encode() const;

    void setContent(const OctetArray& der, Kind kind);

private:
    Kind kind_ = Kind::kSignature;
    OctetArray content_;
};

// POPOSigningKey ::= SEQUENCE {
//     poposkInput [0] POPOSigningKeyInput OPTIONAL, algorithmIdentifier AlgorithmIdentifier,
//     signature BIT STRING }
class stPOPOSigningKey {
public:
    OctetArray encode() const;

    void setPoposkInput(const OctetArray& der) { poposkInput_ = der; }
    void setAlgorithmIdentifier(std::string_view oid);
    void setSignature(const OctetArray& bits, int unused) { signature_.setValue(bits, unused); }

private:
    OctetArray poposkInput_;
    OctetArray algorithmIdentifier_;
    asnBitString signature_;
};

// POPOSigningKeyInput ::= SEQUENCE {
//     authInfo CHOICE { sender [0] GeneralName, publicKeyMAC PKMACValue },
//     publicKey SubjectPublicKeyInfo }
class stPOPOSigningKeyInput {
public:
    enum class Kind { kSender, kPublicKeyMac };

    OctetArray encode() const { return encodeSequence({authInfo_, publicKey_}); }

    void setAuthInfo(const OctetArray& der, Kind kind);
    void setPublicKey(const OctetArray& der) { publicKey_ = der; }

private:
    OctetArray authInfo_;
    OctetArray publicKey_;
};

// CertId ::= SEQUENCE { issuer GeneralName, serialNumber INTEGER }
class stCertId {
public:
    OctetArray encode() const { return encodeSequence({issuer_, serialNumber_}); }

    void setIssuer(const OctetArray& der) { issuer_ = der; }
    void setSerialNumber(const OctetArray& der) { serialNumber_ = der; }

private:
    OctetArray issuer_;
    OctetArray serialNumber_;
};

// The controls or the regInfo that hold just this one attribute.
OctetArray encodeOnlyAttribute(std::string_view type, const OctetArray& value);

// In a request an AlgorithmIdentifier has no parameters, not even NULL.
inline OctetArray encodeBareAlgorithm(std::string_view oid) {
    return encodeSequence({encodeOid(oid)});
}

}  // namespace vrpki
