// The URLs of distribution points, and the entry points to a directory.

#include "source_vrpk/certificateReaders.h"
#include "source_vrpk/locations.h"
#include "text/ascii.h"

namespace vrpki {
namespace {

constexpr uint32_t kLdapPort = 389;

// What follows the first marker; the whole text if there is none.
std::string_view after(std::string_view text, std::string_view marker) {
    return contains(text, marker) ? text.substr(text.find(marker) + marker.size()) : text;
}

DirectoryAttributeKind GetCrlDistPointKind(std::string_view url) {
    const bool asksForArl =
        contains(url, "?") && toUpper(after(url, "?")).starts_with("AUTHORITYREVOCATIONLIST");
    return asksForArl ? DirectoryAttributeKind::kArl : DirectoryAttributeKind::kCrl;
}

// By a word anywhere in the URL, not by its scheme alone.
DistPointTransport transportOf(std::string_view url) {
    const std::string capitals = toUpper(url);
    if (contains(capitals, "HTTP")) return DistPointTransport::kHttp;
    if (contains(capitals, "FTP") && !contains(capitals, "LDAP")) return DistPointTransport::kFtp;
    return DistPointTransport::kDirectory;
}

// host[:port][/dn][?attribute]. A port that reads as 0 stays part of the host.
Location splitLdapAddress(std::string_view address) {
    address = address.substr(0, address.find('?'));
    Location location{std::string(address.substr(0, address.find('/')))};
    if (contains(address, "/")) location.dn = after(address, "/");

    if (!contains(location.host, ":")) {
        location.port = kLdapPort;
    } else if (const int port = leadingNumber(after(location.host, ":"))) {
        location.port = port;
        location.host.erase(location.host.find(':'));
    }
    return location;
}

uint32_t splitLocation(CoreCall& call, std::string_view text, Location& location) {
    if (!contains(text, "://")) {
        call.fail(errors::kNoUrl);
        return VRPK_E_BAD_LOCATION;
    }
    const std::string_view url = after(text, "FULLNAME=");
    const std::string scheme = toUpper(url.substr(0, 4));
    location = scheme == "LDAP" ? splitLdapAddress(after(text, "://"))
                                : Location{std::string(scheme == "HTTP" ? url : "")};

    // Some CAs name their newest CRL without the ending that the file has.
    if (contains(location.host, "LatestCRL") && !contains(location.host, ".crl"))
        location.host += ".crl";
    location.attribute = GetCrlDistPointKind(url);
    location.transport = transportOf(url);
    return kOk;
}

uint32_t handOverFetched(const Location& location, DirectoryAttributeKind attribute,
                         Destination destination) {
    const auto value = fetchFromDirectory(location, attribute);
    return value ? handOver(*value, destination) : kOk;
}

}  // namespace

uint32_t readCrlLocation(CoreCall& call, const DecodedCertificate& certificate,
                         Location& location) {
    std::optional<std::string> text;
    if (const uint32_t code = readDistributionPoint(call, certificate, text)) return code;
    return text ? splitLocation(call, *text, location) : call.fail(errors::kInvalidParameter);
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_GetLDAPInfo(ApiContext** handle, const char* location, char** host, uint32_t* port,
                          char** dn) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(location, host, port, dn)) return call.fail(errors::kInvalidParameter);
        Location parts;
        if (const uint32_t code = splitLocation(call, location, parts)) return code;

        handOver(
            {{parts.host, host}, {parts.dn.value_or(""), parts.dn ? dn : Destination::none()}});
        if (parts.port) *port = *parts.port;
        return kOk;
    });
}

uint32_t VRPK_GetCertFromLDAP(ApiContext** handle, const char* host, uint32_t port, const char* dn,
                              int32_t attribute, uint8_t** value, uint32_t* valueLength) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(host, dn, value, valueLength)) return call.fail(errors::kInvalidParameter);
        return handOverFetched({host, port, dn}, DirectoryAttributeKind{attribute},
                               {value, valueLength});
    });
}

uint32_t VRPK_GetCRLFromLDAPWithCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                     uint8_t** crl, uint32_t* crlLength) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(cert, crl, crlLength)) return call.fail(errors::kInvalidParameter);
        const DecodedCertificate certificate(input(cert, certLength));
        Location location;
        if (const uint32_t code = readCrlLocation(call, certificate, location)) {
            return call.passOn(code);
        }
        return handOverFetched(location, DirectoryAttributeKind::kCrl, {crl, crlLength});
    });
}
