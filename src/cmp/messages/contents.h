#pragma once

#include "cmp/messages/common.h"

// The contents of revocations, general messages, errors and confirmations (RFC 2510).
namespace vrpki {

// RevReqContent ::= SEQUENCE OF RevDetails
class stRevReqContent : public CmpList {
public:
    bool addRevDetails(const OctetArray& der) { return addElement(der); }
};

// RevDetails ::= SEQUENCE { certDetails CertTemplate, revocationReason ReasonFlags OPTIONAL, ... }
class stRevDetails {
public:
    OctetArray encode() const { return encodeSequence({certDetails_, revocationReason_}); }

    void setCertDetails(const OctetArray& der) { certDetails_ = der; }
    void setRevocationReason(const OctetArray& der) { revocationReason_ = der; }

private:
    OctetArray certDetails_;
    OctetArray revocationReason_;
};

// RevRepContent ::= SEQUENCE {
//     status SEQUENCE OF PKIStatusInfo, revCerts [0] SEQUENCE OF CertId OPTIONAL,
//     crls [1] SEQUENCE OF CertificateList OPTIONAL }
class stRevRepContent {
public:
    int decode(const OctetArray& der);

    const OctetArray& getStatus() const { return status_; }

private:
    OctetArray status_;
    OctetArray revCerts_;
    OctetArray crls_;
};

// GenMsgContent ::= SEQUENCE OF InfoTypeAndValue
class stGenMsgContent : public CmpList {
public:
    bool addInfoTypeAndValue(const OctetArray& der) { return addElement(der); }
};

class stGenRepContent : public CmpList {};

// InfoTypeAndValue ::= SEQUENCE { infoType OBJECT IDENTIFIER, infoValue ANY OPTIONAL }
class stInfoTypeAndValue : public TypeAndValue {
public:
    int decode(const OctetArray& der);  // has a value only with exactly two elements

    void setInfoType(std::string_view oid) { type_.setOIDValue(oid); }
    const OctetArray& getInfoValue() const { return value_; }
    void setInfoValue(const OctetArray& der) { value_ = der; }
};

// ErrorMsgContent ::= SEQUENCE {
//     pKIStatusInfo PKIStatusInfo, errorCode INTEGER OPTIONAL, errorDetails PKIFreeText OPTIONAL }
class stErrorMsgContent {
public:
    int decode(const OctetArray& der);

    const OctetArray& getPKIStatusInfo() const { return pKIStatusInfo_; }

private:
    OctetArray pKIStatusInfo_;
    asnInteger errorCode_;
    OctetArray errorDetails_;
};

// PKIConfirmContent ::= NULL
class stPKIConfirmContent : public asnNull {};

}  // namespace vrpki
