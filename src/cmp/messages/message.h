#pragma once

#include <utility>

#include "cmp/messages/common.h"

// The top level of a message (RFC 2510), where every tag is explicit.
namespace vrpki {

// PKIMessage ::= SEQUENCE {
//     header PKIHeader, body PKIBody, protection [0] PKIProtection OPTIONAL,
//     extraCerts [1] SEQUENCE OF Certificate OPTIONAL }
class stPKIMessage {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;  // empty when the protection or extraCerts is not of its type

    const OctetArray& getHeader() const { return header_; }
    void setHeader(const OctetArray& der) { header_ = der; }
    const OctetArray& getBody() const { return body_; }
    void setBody(const OctetArray& der) { body_ = der; }
    bool hasProtection() const { return !protection_.empty(); }
    const OctetArray& getProtection() const { return protection_; }
    void setProtection(const OctetArray& der) { protection_ = der; }
    bool hasExtraCerts() const { return !extraCerts_.empty(); }
    const OctetArray& getExtraCerts() const { return extraCerts_; }

private:
    OctetArray header_;
    OctetArray body_;
    OctetArray protection_;
    OctetArray extraCerts_;
};

// PKIHeader ::= SEQUENCE {
//     pvno INTEGER, sender GeneralName, recipient GeneralName,
//     messageTime [0] GeneralizedTime OPTIONAL, protectionAlg [1] AlgorithmIdentifier OPTIONAL,
//     senderKID [2], recipKID [3], transactionID [4], senderNonce [5], recipNonce [6],
//                                                               -- each OCTET STRING OPTIONAL
//     freeText [7] PKIFreeText OPTIONAL, generalInfo [8] SEQUENCE OF InfoTypeAndValue OPTIONAL }
class stPKIHeader {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;  // empty when a field that was set as DER is not of its type

    void setPvno(int version) { pvno_.setIntegerValue(version); }
    void setSender(const OctetArray& der) { sender_ = der; }
    void setRecipient(const OctetArray& der) { recipient_ = der; }
    void setMessageTime(const OctetArray& digits);
    void setProtectionAlg(const OctetArray& der) { protectionAlg_ = der; }
    void setSenderKID(const OctetArray& octets) { senderKID_ = encodeField(octets); }
    void setRecipKID(const OctetArray& octets) { recipKID_ = encodeField(octets); }
    void setTransactionID(const OctetArray& octets) { transactionID_ = encodeField(octets); }
    void setSenderNonce(const OctetArray& octets) { senderNonce_ = encodeField(octets); }
    void setGeneralInfo(const OctetArray& der) { generalInfo_ = der; }

    // The nonces are read as DER, which is how setRecipNonce takes one back.
    bool hasSenderNonce() const { return !senderNonce_.empty(); }
    const OctetArray& getSenderNonce() const { return senderNonce_; }
    bool hasRecipNonce() const { return !recipNonce_.empty(); }
    const OctetArray& getRecipNonce() const { return recipNonce_; }
    void setRecipNonce(const OctetArray& der) { recipNonce_ = der; }
    const OctetArray& getFreeText() const { return freeText_; }
    void setFreeText(const OctetArray& der) { freeText_ = der; }

private:
    // No octets, no field.
    static OctetArray encodeField(const OctetArray& octets) {
        return octets.empty() ? octets : encodeOctetString(octets);
    }

    asnInteger pvno_;
    OctetArray sender_;
    OctetArray recipient_;
    OctetArray messageTime_;
    OctetArray protectionAlg_;
    OctetArray senderKID_;
    OctetArray recipKID_;
    OctetArray transactionID_;
    OctetArray senderNonce_;
    OctetArray recipNonce_;
    OctetArray freeText_;
    OctetArray generalInfo_;
};

// PKIBody ::= CHOICE { ir [0] CertReqMessages, ..., error [23] ErrorMsgContent }
class stPKIBody {
public:
    // The tag numbers of the alternatives that the client meets.
    enum class Type {
        kIr = 0,
        kIp = 1,
        kKur = 7,
        kKup = 8,
        kRr = 11,
        kRp = 12,
        kConf = 19,
        kGenm = 21,
        kGenp = 22,
        kError = 23,
    };

    stPKIBody() = default;
    stPKIBody(OctetArray content, Type type) : type_(type), content_(std::move(content)) {}

    // An element that is no alternative at all decodes, and leaves the content empty.
    int decode(const OctetArray& der);

    // A conf is always a NULL. Any other is empty unless its content is a SEQUENCE with elements.
    OctetArray encode() const;

    Type getType() const { return type_; }
    const OctetArray& getContent() const { return content_; }
    void setContent(const OctetArray& der, Type type) { *this = {der, type}; }

private:
    Type type_ = Type::kIr;
    OctetArray content_;
};

class stPKIProtection : public asnBitString {};

}  // namespace vrpki
