#include "cmp/ctRevocation.h"
#include "cmp/mainRFC2510.h"
#include "pki/CtEncryptedPrivateKeyInfo.h"
#include "pki/pbe.h"
#include "platform/socket.h"
#include "settings.h"
#include "source_vrpk/CmpOutputs.h"
#include "source_vrpk/CoreCall.h"

using namespace vrpki;

namespace {

oid::Text renewalKeyScheme(int32_t algorithm) {
    return algorithm == VRPK_CMP_KEY_PBES2_TRIPLE_DES ? oid::kDesEde3Cbc
                                                      : oid::kPbeWithSha1AndSeedCbc;
}

oid::Text issueKeyScheme(int32_t algorithm) {
    return algorithm == VRPK_CMP_KEY_PBES2_SEED ? oid::kSeedCbc : renewalKeyScheme(algorithm);
}

std::string_view reasonText(int32_t reason) {
    const bool isKnown = reason >= 1 && reason <= std::ssize(ctRevocation::kReasons);
    return ctRevocation::kReasons[(isKnown ? reason : VRPK_REVOKE_SUPERSEDED) - 1];
}

mainRFC2510 engineFor(const char* host, uint32_t port) {
    mainRFC2510 engine;
    engine.setServerAddress(host, static_cast<uint16_t>(port));
    return engine;
}

mainRFC2510 engineForNewKeys(const char* host, uint32_t port) {
    mainRFC2510 engine = engineFor(host, port);
    engine.setIdn(settings::kCmpIdentityNumber);
    engine.setPBEParameter(drawSalt(), CtEncryptedPrivateKeyInfo::kStandardIterationCount);
    return engine;
}

// A failure without a text records nothing.
uint32_t report(CoreCall& call, const mainRFC2510& engine, int result,
                SourceLocation where = SourceLocation::current()) {
    const auto code = static_cast<uint32_t>(result);
    return engine.getErrorText().empty() ? code : call.fail(code, engine.getErrorText(), where);
}

// An empty result sets its length to 0 and leaves its pointer alone.
uint32_t handOverResults(const mainRFC2510& engine, const CmpOutputs& outputs) {
    const std::array results = {engine.getSignCert(), engine.getSignPri(), engine.getKmCert(),
                                engine.getKmPri(), engine.getCaPubs()};
    const auto output = [&](size_t i) {
        return Output(results[i],
                      results[i].empty() ? Destination::none() : outputs.pairs[i].destination());
    };
    handOver({output(0), output(1), output(2), output(3), output(4)});
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].empty()) *outputs.pairs[i].length = 0;
    }
    return kOk;
}

}  // namespace

uint32_t VRPK_IssueCertificate(ApiContext** handle, const char* host, uint32_t port,
                               const char* referenceNumber, const char* authCode,
                               const char* password, uint32_t, int32_t keyAlgorithm,
                               uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey,
                               uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength,
                               uint8_t** kmKey, uint32_t* kmKeyLength, uint8_t** caPubs,
                               uint32_t* caPubsLength) {
    const CmpOutputs outputs{{{{signCert, signCertLength},
                               {signKey, signKeyLength},
                               {kmCert, kmCertLength},
                               {kmKey, kmKeyLength},
                               {caPubs, caPubsLength}}}};
    return coreCall(handle, [&](CoreCall& call) -> uint32_t {
        if (anyNull(host, referenceNumber, authCode, password) || outputs.anyMissing() ||
            !isUsablePassword(password)) {
            return call.fail(errors::kInvalidParameter);
        }
        if (!resolveHost(host)) return VRPK_E_CMP_UNKNOWN_HOST;
        mainRFC2510 engine = engineForNewKeys(host, port);
        const int result = engine.issueCertificate(referenceNumber, authCode, password,
                                                   issueKeyScheme(keyAlgorithm));
        return result ? report(call, engine, result) : handOverResults(engine, outputs);
    });
}

uint32_t VRPK_RenewalCertificate(ApiContext** handle, const char* host, uint32_t port,
                                 const uint8_t* oldCert, uint32_t oldCertLength,
                                 const uint8_t* oldKey, uint32_t oldKeyLength, const char* password,
                                 uint32_t, int32_t keyAlgorithm, uint8_t** signCert,
                                 uint32_t* signCertLength, uint8_t** signKey,
                                 uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength,
                                 uint8_t** kmKey, uint32_t* kmKeyLength, uint8_t** caPubs,
                                 uint32_t* caPubsLength) {
    const CmpOutputs outputs{{{{signCert, signCertLength},
                               {signKey, signKeyLength},
                               {kmCert, kmCertLength},
                               {kmKey, kmKeyLength},
                               {caPubs, caPubsLength}}}};
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(host, oldCert, oldKey, password) || outputs.anyMissing()) {
            return call.fail(errors::kInvalidParameter);
        }
        mainRFC2510 engine = engineForNewKeys(host, port);
        const int result =
            engine.renewCertificate(input(oldCert, oldCertLength), input(oldKey, oldKeyLength),
                                    password, renewalKeyScheme(keyAlgorithm));
        return result ? report(call, engine, result) : handOverResults(engine, outputs);
    });
}

uint32_t VRPK_RevokeCertificate(ApiContext** handle, const char* host, uint32_t port,
                                const uint8_t* cert, uint32_t certLength, const uint8_t* key,
                                uint32_t keyLength, const uint8_t* kmCert, uint32_t kmCertLength,
                                const char* password, uint32_t, int32_t reason) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(host, cert, key, password)) return call.fail(errors::kInvalidParameter);
        mainRFC2510 engine = engineFor(host, port);
        const int result =
            engine.revokeCertificate(input(cert, certLength), input(kmCert, kmCertLength),
                                     input(key, keyLength), password, reasonText(reason));
        return result ? report(call, engine, result) : kOk;
    });
}
