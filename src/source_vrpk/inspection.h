#pragma once

#include "source_vrpk/certificateReaders.h"

// What the certificate getters share. Each export names a source, a reader and its outputs.
namespace vrpki {

// Where a getter finds its certificate.
struct CertificateSource {
    enum class Kind { kSlot, kFilledSlot, kCaller };

    uint32_t take(CoreCall& call, OctetArray& der) const;

    Kind kind;
    SourceLocation where;
    const uint8_t* cert = nullptr;
    uint32_t certLength = 0;
};

// An empty slot reads as no bytes.
inline CertificateSource fromSlot(SourceLocation where = SourceLocation::current()) {
    return {CertificateSource::Kind::kSlot, where};
}

// An empty slot is a failure of its own.
inline CertificateSource fromFilledSlot(SourceLocation where = SourceLocation::current()) {
    return {CertificateSource::Kind::kFilledSlot, where};
}

inline CertificateSource fromCaller(const uint8_t* cert, uint32_t certLength,
                                    SourceLocation where = SourceLocation::current()) {
    return {CertificateSource::Kind::kCaller, where, cert, certLength};
}

// The frame of a getter. A value that is more than one text or byte string hands itself over.
template <class Value, class... Outputs>
uint32_t inspect(ApiContext** handle, const CertificateSource& source,
                 uint32_t (*read)(CoreCall&, const DecodedCertificate&, Value&),
                 Outputs*... outputs) {
    const auto body = [&](CoreCall& call) {
        if (anyNull(outputs...)) return call.fail(errors::kInvalidParameter, source.where);
        OctetArray der;
        if (const uint32_t code = source.take(call, der)) return code;
        Value value{};
        if (const uint32_t code = read(call, DecodedCertificate(der), value)) return code;
        if constexpr (requires { &Value::handOverTo; }) {
            return value.handOverTo(outputs...);
        } else {
            return handOver(value, Destination(outputs...));
        }
    };
    return coreCall(handle, body, source.where);
}

// Decodes the first extension with this identifier, if there is one. False when its value does not
// decode, or the list up to it; a certificate without extensions has no list.
template <class Type>
[[nodiscard]] bool decodeExtension(const DecodedCertificate& certificate, oid::Text id,
                                   std::optional<Type>& value) {
    const OctetArray* der = certificate.extensions().first(id);
    if (!der) return certificate.extensions().ok();
    value = decodeAs<Type>(*der);
    return value.has_value();
}

// The content of a string of one of these types, in CP949, NULs included; nothing for another type.
std::optional<std::string> textOf(const OctetArray& der, std::initializer_list<uint8_t> tags);

// A Name in the shorter, stricter form in which an authorityKeyIdentifier's issuer is shown.
uint32_t describeAuthorityName(CoreCall& call, const OctetArray& name, std::string& dn);

}  // namespace vrpki
