#pragma once

#include "pki/certificates.h"
#include "source_vrpk/CoreCall.h"

// Where CRLs and CA certificates are published.
namespace vrpki {

enum class DirectoryAttributeKind {
    kUserCertificate = VRPK_DIRECTORY_USER_CERT,
    kCaCertificate = VRPK_DIRECTORY_CA_CERT,
    kCrl = VRPK_DIRECTORY_CRL,
    kArl = VRPK_DIRECTORY_ARL,
};

enum class DistPointTransport { kHttp = 2, kFtp = 3, kDirectory = 4 };

// A URL taken apart. Only an LDAP URL has a port and a DN.
struct Location {
    std::string host;  // of an HTTP URL, the whole of it
    std::optional<uint32_t> port{};
    std::optional<std::string> dn{};
    DirectoryAttributeKind attribute = DirectoryAttributeKind::kCrl;
    DistPointTransport transport = DistPointTransport::kDirectory;
};

// The certificate's CRL distribution point; having none is an invalid parameter.
[[nodiscard]] uint32_t readCrlLocation(CoreCall& call, const DecodedCertificate& certificate,
                                       Location& location);

// The place of a directory client. The library has none, so nothing ever comes.
inline std::optional<OctetArray> fetchFromDirectory(const Location&, DirectoryAttributeKind) {
    return {};
}

}  // namespace vrpki
