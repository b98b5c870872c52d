#pragma once

#include "asn1/types/structure.h"

// Distinguished names and general names (RFC 5280).
namespace vrpki {

// AttributeTypeAndValue ::= SEQUENCE { type AttributeType, value ANY }
class AttributeTypeAndValue : public TypeAndValue {
public:
    std::string getType() const { return type_.getOIDValue(); }
    void setType(std::string_view oid) { type_.setOIDValue(oid); }
    const OctetArray& getValue() const { return value_; }
    void setValue(const OctetArray& der) { value_ = der; }
};

class RelativeDistinguishedName : public SetOf<kX509Capacity> {};
class RDNSequence : public SequenceOf<kX509Capacity> {};
class Name : public RDNSequence {};

// OtherName ::= SEQUENCE { type-id OBJECT IDENTIFIER, value [0] EXPLICIT ANY }
class OtherName : public TypeAndValue {
public:
    std::string getTypeId() const { return type_.getOIDValue(); }

    // A value that is no SEQUENCE comes inside one.
    OctetArray getValue() const { return explicitUnwrap<asnSequence>(value_); }
};

// GeneralName ::= CHOICE { otherName [0], ..., registeredID [8] }
// The value is held in its universal form: a URI as an IA5String, a directoryName as the Name.
class GeneralName {
public:
    // The alternative's tag number plus one.
    enum class Kind {
        kNone,
        kOtherName,
        kRfc822Name,
        kDnsName,
        kX400Address,
        kDirectoryName,
        kEdiPartyName,
        kUniformResourceIdentifier,
        kIpAddress,
        kRegisteredId,
    };

    int decode(const OctetArray& der);
    OctetArray encode() const;

    Kind getChoice() const { return kind_; }
    const OctetArray& getValue() const { return value_; }
    void setValue(const OctetArray& der, Kind kind);

private:
    OctetArray value_;
    Kind kind_ = Kind::kNone;
};

class GeneralNames : public SequenceOf<kX509Capacity> {};

}  // namespace vrpki
