#include "pki/CtPFX.h"
#include "source_vrpk/CoreCall.h"
#include "text/format.h"

using namespace vrpki;

namespace {

// A code without a name adds nothing.
std::string AppendPfxErrorName(CtPFX::Result result, std::string_view message) {
    const std::string_view name = CtPFX::nameOf(result);
    if (name.empty()) return std::string(message);
    return format("%s(E_LIB_CtPFX_%s[%d])", message, name, int{result});
}

bool isMissing(const char* password) {
    return !password || !*password;
}

// An item that the PFX lacks leaves the caller's pointer and length as they are.
Output ifPresent(const OctetArray& item, Destination destination) {
    return {item, item.empty() ? Destination::none() : destination};
}

}  // namespace

uint32_t VRPK_MakePFX(ApiContext** handle, const char* password, const uint8_t* signCert,
                      uint32_t signCertLength, const uint8_t* signKey, uint32_t signKeyLength,
                      const uint8_t* kmCert, uint32_t kmCertLength, const uint8_t* kmKey,
                      uint32_t kmKeyLength, const uint8_t* caCerts, uint32_t caCertsLength,
                      uint8_t** pfx, uint32_t* pfxLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (isMissing(password) || anyNull(signCert, signKey, pfx, pfxLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        const PfxItems items{input(signCert, signCertLength), input(signKey, signKeyLength),
                             input(kmCert, kmCertLength), input(kmKey, kmKeyLength),
                             input(caCerts, caCertsLength)};
        OctetArray made;
        if (const CtPFX::Result failure = CtPFX::makePfx(password, items, made)) {
            const auto& [code, message] = errors::kPfxNotMade;
            return call.fail(code, AppendPfxErrorName(failure, message));
        }
        return handOver(made, {pfx, pfxLength});
    });
}

uint32_t VRPK_ParsePFX(ApiContext** handle, const char* password, const uint8_t* pfx,
                       uint32_t pfxLength, uint8_t** signCert, uint32_t* signCertLength,
                       uint8_t** signKey, uint32_t* signKeyLength, uint8_t** kmCert,
                       uint32_t* kmCertLength, uint8_t** kmKey, uint32_t* kmKeyLength,
                       uint8_t** caCerts, uint32_t* caCertsLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (isMissing(password) ||
            anyNull(pfx, signCert, signCertLength, signKey, signKeyLength, kmCert, kmCertLength,
                    kmKey, kmKeyLength, caCerts, caCertsLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        PfxItems items;
        if (const CtPFX::Result failure =
                CtPFX::parsePfx(password, input(pfx, pfxLength), items, KeyScheme::kNpkiSeed)) {
            const auto& [code, message] = errors::kPfxNotParsed;
            return call.fail(code, AppendPfxErrorName(failure, message));
        }
        return handOver({{items.signCert, {signCert, signCertLength}},
                         {items.signKey, {signKey, signKeyLength}},
                         ifPresent(items.kmCert, {kmCert, kmCertLength}),
                         ifPresent(items.kmKey, {kmKey, kmKeyLength}),
                         ifPresent(items.caCerts, {caCerts, caCertsLength})});
    });
}
