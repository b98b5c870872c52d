#include "source_vrpk/CoreCall.h"
#include "text/ascii.h"
#include "text/format.h"

using namespace vrpki;

namespace {

struct Directory {
    std::string_view organisation;  // in upper case
    std::string_view endpoint;
};

// DEPLOYMENT DATA: fill in the CAs that you serve, and their directory servers. These rows are
// placeholders at reserved addresses. The first row that matches is taken.
constexpr Directory kDirectories[] = {
    {"O=CA1,C=KR", "ldap://ldap.ca1.example:389/"}, {"O=CA2,C=KR", "ldap://ldap.ca2.example:389/"},
    {"O=CA3,C=KR", "ldap://ldap.ca3.example:389/"}, {"O=CA4,C=KR", "ldap://ldap.ca4.example:389/"},
    {"O=CA5,C=KR", "ldap://ldap.ca5.example:389/"}, {"O=CA6,C=KR", "ldap://ldap.ca6.example:389/"},
    {"O=CA7,C=KR", "ldap://192.0.2.7:389/"},
};

}  // namespace

char* VRPK_GetCertLdapUrl(ApiContext** handle, const char* caDn) {
    char* url = nullptr;
    coreCall(handle, [&](CoreCall& call) {
        if (!caDn) return call.fail(errors::kInvalidParameter);
        const std::string name = toUpper(caDn);
        for (const auto& [organisation, endpoint] : kDirectories) {
            if (name.find(organisation) == std::string_view::npos) continue;
            return handOver(std::string(endpoint) + caDn, &url);
        }
        const Error& error = errors::kUnknownDirectory;
        return call.fail(error.code, format(error.message, name));
    });
    return url;
}
