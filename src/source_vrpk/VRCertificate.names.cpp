// The issuer's and the subject's distinguished name.

#include "asn1/types/names.h"
#include "source_vrpk/inspection.h"

namespace vrpki {
namespace {

struct Component {
    oid::Text type;
    std::string_view prefix;
};

constexpr std::array<Component, 6> kComponents = {{
    {oid::kCountryName, "c="},
    {oid::kOrganizationName, "o="},
    {oid::kOrganizationalUnitName, "ou="},
    {oid::kCommonName, "cn="},
    {oid::kEmailAddress, "e="},
    {oid::kDomainComponent, "dc="},
}};
constexpr auto kAuthorityComponents = std::span(kComponents).first<4>();

using ValueDecoder = uint32_t(CoreCall&, const AttributeTypeAndValue&, std::string& text);

// Text behind a NUL is refused: cut there, "bank\0.example" would pass for "bank".
uint32_t DecodeDirectoryString(CoreCall& call, const AttributeTypeAndValue& attribute,
                               std::string& text) {
    const auto value = textOf(attribute.getValue(), {der::kUtf8String, der::kPrintableString,
                                                     der::kT61String, der::kIa5String});
    if (!value) return call.fail(errors::kInvalidDirectoryString);
    text = untilNul(*value);
    const bool goesOn = value->find_first_not_of('\0', text.size()) != std::string::npos;
    return goesOn ? call.fail(errors::kInvalidDirectoryString) : kOk;
}

uint32_t decodeAuthorityString(CoreCall& call, const AttributeTypeAndValue& attribute,
                               std::string& text) {
    const bool isCountry = attribute.getType() == oid::kCountryName;
    const auto value =
        textOf(attribute.getValue(), {isCountry ? der::kPrintableString : der::kUtf8String});
    if (!value) return call.fail(errors::kDecodingFailed);
    text = untilNul(*value);
    return kOk;
}

std::optional<AttributeTypeAndValue> firstAttribute(const OctetArray& rdn) {
    const auto attributes = decodeAs<RelativeDistinguishedName>(rdn);
    return attributes ? decodeAs<AttributeTypeAndValue>(attributes->getElement(0)) : std::nullopt;
}

// The components that are shown, the last first.
uint32_t describeName(CoreCall& call, const OctetArray& der, std::span<const Component> shown,
                      ValueDecoder decodeValue, std::string& dn) {
    const auto name = decodeAs<Name>(der);
    if (!name) return call.fail(errors::kDecodingFailed);
    dn.clear();
    for (const OctetArray& rdn : *name) {
        const auto attribute = firstAttribute(rdn);
        if (!attribute) return call.fail(errors::kDecodingFailed);
        const auto component = std::ranges::find(shown, attribute->getType(), &Component::type);
        if (component == shown.end()) continue;

        std::string value;
        if (const uint32_t code = decodeValue(call, *attribute, value)) return code;
        if (!dn.empty()) value += ',';
        dn.insert(0, value).insert(0, component->prefix);
    }
    return kOk;
}

uint32_t readIssuer(CoreCall& call, const DecodedCertificate& certificate, OctetArray& name) {
    name = certificate.tbs().getIssuer();
    return certificate.ok() ? kOk : call.fail(errors::kDecodingFailed);
}

uint32_t readSubject(CoreCall& call, const DecodedCertificate& certificate, OctetArray& name) {
    name = certificate.tbs().getSubject();
    return certificate.ok() ? kOk : call.fail(errors::kDecodingFailed);
}

}  // namespace

uint32_t readIssuerDn(CoreCall& call, const DecodedCertificate& certificate, std::string& dn) {
    return describeName(call, certificate.tbs().getIssuer(), kComponents, DecodeDirectoryString,
                        dn);
}

uint32_t readSubjectDn(CoreCall& call, const DecodedCertificate& certificate, std::string& dn) {
    return describeName(call, certificate.tbs().getSubject(), kComponents, DecodeDirectoryString,
                        dn);
}

uint32_t describeAuthorityName(CoreCall& call, const OctetArray& name, std::string& dn) {
    return describeName(call, name, kAuthorityComponents, decodeAuthorityString, dn);
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_GetCertIssuerDn(ApiContext** handle, char** dn) {
    return inspect(handle, fromFilledSlot(), readIssuerDn, dn);
}

uint32_t VRPK_GetCertIssuerDnFromCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                      char** dn) {
    return inspect(handle, fromCaller(cert, certLength), readIssuerDn, dn);
}

uint32_t VRPK_GetCertSubjectDn(ApiContext** handle, char** dn) {
    return inspect(handle, fromSlot(), readSubjectDn, dn);
}

uint32_t VRPK_GetCertSubjectDnFromCert(ApiContext** handle, const uint8_t* cert,
                                       uint32_t certLength, char** dn) {
    return inspect(handle, fromCaller(cert, certLength), readSubjectDn, dn);
}

uint32_t VRPK_Get_CertIssuer_A(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                               uint8_t** name, uint32_t* nameLength) {
    return inspect(handle, fromCaller(cert, certLength), readIssuer, name, nameLength);
}

uint32_t VRPK_GetCertSubjectDn_ST_FromCert(ApiContext** handle, const uint8_t* cert,
                                           uint32_t certLength, uint8_t** name,
                                           uint32_t* nameLength) {
    return inspect(handle, fromCaller(cert, certLength), readSubject, name, nameLength);
}
