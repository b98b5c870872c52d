#pragma once

#include "source_vrax/ConvenienceCall.h"

namespace vrpki {

// Asks the directory at a URL of VRPK_GetCertLdapUrl for one of the VRPK_DIRECTORY attributes.
inline int32_t fetchFromDirectory(ConvenienceCall& call, const char* url, int32_t attribute,
                                  InnerBytes& value) {
    InnerText host, dn;
    uint32_t port = 0;
    if (const int32_t code = call.run(VRPK_GetLDAPInfo, url, &host.data, &port, &dn.data)) {
        return code;
    }
    return call.fetch(value, VRPK_GetCertFromLDAP, host.data, port, dn.data, attribute);
}

}  // namespace vrpki
