#include "source_vrpk/inspection.h"

#include "asn1/strings.h"

namespace vrpki {
namespace {

template <class UnicodeString>
std::string converted(const OctetArray& der) {
    UnicodeString string;
    string.decodeToCP949(der);
    return std::string(string.getValue().text());
}

}  // namespace

uint32_t CertificateSource::take(CoreCall& call, OctetArray& der) const {
    if (kind == Kind::kCaller) {
        der = input(cert, certLength);
        return cert ? kOk : call.fail(errors::kInvalidParameter, where);
    }
    const ApiContext* context = *call.handle();
    if (!context) return call.fail(errors::kNotInitialized, where);
    if (context->certificateSlot) {
        der = context->certificateSlot->data();
    } else if (kind == Kind::kFilledSlot) {
        return call.fail(errors::kNoCertificate, where);
    }
    return kOk;
}

std::optional<std::string> textOf(const OctetArray& der, std::initializer_list<uint8_t> tags) {
    const uint8_t tag = der::tagOf(der);
    if (std::ranges::find(tags, tag) == tags.end()) return {};
    if (tag == der::kUtf8String) return converted<asnUTF8String>(der);
    if (tag == der::kBmpString) return converted<asnBMPString>(der);
    return std::string(contentOf(der).text());
}

}  // namespace vrpki
