#pragma once

#include "asn1/types/common.h"

// The wrappers in which PKCS#7 (RFC 2315) and PKCS#12 carry their content.
namespace vrpki {

class ContentType : public asnObjectIdentifier {};
class EncryptedContent : public asnOctetString {};

// ContentInfo ::= SEQUENCE { contentType ContentType, content [0] EXPLICIT ANY OPTIONAL }
// The content is the DER inside [0]: an OCTET STRING for data, a SEQUENCE for the other types.
class ContentInfo {
public:
    // A SEQUENCE of three or more elements is taken as a bare structure, a SignedData for instance:
    // it is the content, and the type is empty. Content of an unknown type does not decode.
    int decode(const OctetArray& der);

    // Leaves out the content of a type that is not one of PKCS#7's six.
    OctetArray encode() const;

    std::string getContentType() const { return contentType_.getOIDValue(); }
    void setContentType(std::string_view oid) { contentType_.setOIDValue(oid); }

    bool hasContent() const { return content_.has_value(); }
    OctetArray getContent() const { return content_.value_or(OctetArray()); }
    void setContent(const OctetArray& der) { content_ = der; }

private:
    ContentType contentType_;
    std::optional<OctetArray> content_;
};

// The ContentInfo around the DER of a content, or without one when that is empty.
OctetArray encodeContentInfo(std::string_view type, const OctetArray& content);

// EncapsulatedContentInfo ::= SEQUENCE {
//     eContentType ContentType, eContent [0] EXPLICIT OCTET STRING OPTIONAL }
// RFC 5652
class EncapsulatedContentInfo {
public:
    int decode(const OctetArray& der);

    std::string getEContentType() const { return eContentType_.getOIDValue(); }
    bool hasEContent() const { return eContent_.has_value(); }
    OctetArray getEContent() const { return valueOf(eContent_); }

private:
    ContentType eContentType_;
    std::optional<asnOctetString> eContent_;
};

// EncryptedContentInfo ::= SEQUENCE {
//     contentType ContentType, contentEncryptionAlgorithm AlgorithmIdentifier,
//     encryptedContent [0] IMPLICIT EncryptedContent OPTIONAL }
// The content is also read from a constructed [0] that holds one OCTET STRING.
class EncryptedContentInfo {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    void setContentType(std::string_view oid) { contentType_.setOIDValue(oid); }

    OctetArray getContentEncryptionAlgorithm() const { return algorithm_.encode(); }
    void setContentEncryptionAlgorithm(std::string_view oid, const OctetArray& parameters);

    bool hasEncryptedContent() const { return encryptedContent_.has_value(); }
    OctetArray getEncryptedContent() const { return valueOf(encryptedContent_); }
    void setEncryptedContent(const OctetArray& bytes) {
        encryptedContent_.emplace().setValue(bytes);
    }

private:
    ContentType contentType_;
    ContentEncryptionAlgorithmIdentifier algorithm_;
    std::optional<EncryptedContent> encryptedContent_;
};

// EncryptedData ::= SEQUENCE { version Version, encryptedContentInfo EncryptedContentInfo }
class EncryptedData {
public:
    int decode(const OctetArray& der) { return decodeLeniently(der, version_, contentInfo_); }
    OctetArray encode() const { return encodeSequence({version_.doASNEncoding(), contentInfo_}); }

    void setVersion(int version) { version_.setIntegerValue(version); }
    const OctetArray& getEncryptedContentInfo() const { return contentInfo_; }
    void setEncryptedContentInfo(const OctetArray& der) { contentInfo_ = der; }

private:
    Version version_;
    OctetArray contentInfo_;
};

}  // namespace vrpki
