// Where a certificate says that its CRL and its issuer's services are to be found.

#include "asn1/types/distribution.h"
#include "asn1/types/names.h"
#include "source_vrpk/inspection.h"
#include "text/format.h"

namespace vrpki {
namespace {

std::optional<std::string> uriOf(const GeneralName& name) {
    if (name.getChoice() != GeneralName::Kind::kUniformResourceIdentifier) return {};
    return std::string(untilNul(contentOf(name.getValue()).text()));
}

std::string firstUri(const asnSequence& names) {
    for (const OctetArray& der : names.elements()) {
        const auto name = decodeAs<GeneralName>(der);
        if (auto uri = name ? uriOf(*name) : std::nullopt) return std::move(*uri);
    }
    return {};
}

// Nothing when the point does not decode.
std::optional<std::string> describeDistributionPoint(const OctetArray& der) {
    const auto point = decodeAs<DistributionPoint>(der);
    if (!point) return {};
    if (!point->hasDistributionPoint()) return "";
    const auto name = decodeAs<DistributionPointName>(point->getDistributionPoint());
    if (!name) return {};
    if (name->getChoice() != DistributionPointName::Kind::kFullName) return "";

    const auto several = decodeSequence(point->getDistributionPoint(), 2);
    if (several) return "FULLNAME=" + firstUri(*several);
    return format("FULLNAME=%s", untilNul(contentOf(name->getValue()).text()));
}

uint32_t readAccess(CoreCall& call, const DecodedCertificate& certificate,
                    std::optional<std::string>& text) {
    std::optional<AuthorityInfoAccessSyntax> entries;
    if (!decodeExtension(certificate, oid::kAuthorityInfoAccess, entries)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (!entries) return kOk;
    const auto entry = decodeAs<AccessDescription>(entries->getElement(0));
    const auto location = entry ? decodeAs<GeneralName>(entry->getAccessLocation()) : std::nullopt;
    if (!location) return call.fail(errors::kDecodingFailed);

    text = format("Access Method = %s ", entry->getAccessMethod());
    if (const auto uri = uriOf(*location)) *text += "Alternative Name = " + *uri;
    return kOk;
}

}  // namespace

uint32_t readDistributionPoint(CoreCall& call, const DecodedCertificate& certificate,
                               std::optional<std::string>& text) {
    std::optional<CRLDistributionPoints> points;
    if (!decodeExtension(certificate, oid::kCrlDistributionPoints, points)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (!points) return kOk;
    text = describeDistributionPoint(points->getElement(points->getCount() - 1));
    return text ? kOk : call.fail(errors::kDecodingFailed);
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_GetCertDistributionPoints(ApiContext** handle, char** point) {
    return inspect(handle, fromSlot(), readDistributionPoint, point);
}

uint32_t VRPK_GetCertDistributionPointsFromCert(ApiContext** handle, const uint8_t* cert,
                                                uint32_t certLength, char** point) {
    return inspect(handle, fromCaller(cert, certLength), readDistributionPoint, point);
}

uint32_t VRPK_GetCertAuthorityInformationAccess(ApiContext** handle, char** access) {
    return inspect(handle, fromSlot(), readAccess, access);
}

uint32_t VRPK_GetCertAuthorityInformationAccessFromCert(ApiContext** handle, const uint8_t* cert,
                                                        uint32_t certLength, char** access) {
    return inspect(handle, fromCaller(cert, certLength), readAccess, access);
}
