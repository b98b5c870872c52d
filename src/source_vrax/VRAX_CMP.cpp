#include "source_vrax/ConvenienceCall.h"
#include "source_vrpk/CmpOutputs.h"

using namespace vrpki;

namespace {

int32_t keyAlgorithmOf(int32_t option) {
    return option == VRPK_CMP_KEY_NPKI_SEED ? option : VRPK_CMP_KEY_PBES2_TRIPLE_DES;
}

// Runs an issue or a renewal, and passes on those of its results that are not empty.
template <class Function, class... Arguments>
int32_t obtain(ConvenienceCall& call, const CmpOutputs& outputs, Function function,
               Arguments... arguments) {
    std::array<InnerBytes, 5> results;
    auto& [signCert, signKey, kmCert, kmKey, caPubs] = results;
    const int32_t code = call.run(function, arguments..., &signCert.data, &signCert.length,
                                  &signKey.data, &signKey.length, &kmCert.data, &kmCert.length,
                                  &kmKey.data, &kmKey.length, &caPubs.data, &caPubs.length);
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].length > 0) results[i].moveTo(outputs.pairs[i].destination());
    }
    return code;
}

}  // namespace

int32_t VRIssueCertificate(const char* host, uint32_t port, const char* referenceNumber,
                           const char* authCode, const char* password, uint32_t passwordLength,
                           int32_t keyOption, uint8_t** signCert, uint32_t* signCertLength,
                           uint8_t** signKey, uint32_t* signKeyLength, uint8_t** kmCert,
                           uint32_t* kmCertLength, uint8_t** kmKey, uint32_t* kmKeyLength,
                           uint8_t** caPubs, uint32_t* caPubsLength) {
    const CmpOutputs outputs{{{{signCert, signCertLength},
                               {signKey, signKeyLength},
                               {kmCert, kmCertLength},
                               {kmKey, kmKeyLength},
                               {caPubs, caPubsLength}}}};
    return convenienceCall(nullptr, [&](ConvenienceCall& call) {
        if (anyNull(host, referenceNumber, authCode, password) || outputs.anyMissing()) {
            return call.rejectInput();
        }
        return obtain(call, outputs, VRPK_IssueCertificate, host, port, referenceNumber, authCode,
                      password, passwordLength, keyAlgorithmOf(keyOption));
    });
}

int32_t VRRenewalCertificate(const char* host, uint32_t port, const uint8_t* oldCert,
                             uint32_t oldCertLength, const uint8_t* oldKey, uint32_t oldKeyLength,
                             const char* password, uint32_t passwordLength, int32_t keyOption,
                             uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey,
                             uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength,
                             uint8_t** kmKey, uint32_t* kmKeyLength, uint8_t** caPubs,
                             uint32_t* caPubsLength) {
    const CmpOutputs outputs{{{{signCert, signCertLength},
                               {signKey, signKeyLength},
                               {kmCert, kmCertLength},
                               {kmKey, kmKeyLength},
                               {caPubs, caPubsLength}}}};
    return convenienceCall(nullptr, [&](ConvenienceCall& call) {
        if (anyNull(host, oldCert, oldKey, password) || outputs.anyMissing()) {
            return call.rejectInput();
        }
        return obtain(call, outputs, VRPK_RenewalCertificate, host, port, oldCert, oldCertLength,
                      oldKey, oldKeyLength, password, passwordLength, keyAlgorithmOf(keyOption));
    });
}

int32_t VRRevokeCertificate(const char* host, uint32_t port, const uint8_t* cert,
                            uint32_t certLength, const uint8_t* key, uint32_t keyLength,
                            const uint8_t* kmCert, uint32_t kmCertLength, const char* password,
                            uint32_t passwordLength, int32_t reason) {
    return convenienceCall(nullptr, [&](ConvenienceCall& call) {
        if (anyNull(host, cert, key, password)) return call.rejectInput();
        return call.run(VRPK_RevokeCertificate, host, port, cert, certLength, key, keyLength,
                        kmCert, kmCertLength, password, passwordLength, reason);
    });
}
