// Asking a CA's directory for a certificate or a revocation list.

#include "source_vrax/directory.h"

using namespace vrpki;

int32_t VRGetCertFromLdap(const char* caDn, int32_t kind, uint8_t** value, uint32_t* valueLength) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) -> int32_t {
        if (anyNull(caDn, value, valueLength)) return call.rejectInput();
        InnerText url;
        url.data = VRPK_GetCertLdapUrl(call.handle(), caDn);
        if (!url.data) {
            const uint32_t code = (*call.handle())->errCode;
            return call.check(code == VRPK_E_UNKNOWN_DIRECTORY ? errors::kInvalidInput.code : code);
        }

        call.releaseOnFailure(value);
        InnerBytes found;
        const auto attribute = static_cast<int32_t>(int64_t{kind} + 1);
        if (const int32_t code = fetchFromDirectory(call, url.data, attribute, found)) return code;
        return handOver(Bytes(found.data, found.length), {value, valueLength});
    });
}
