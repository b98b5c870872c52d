/*
 * Packs certificates and private keys into a PKCS#12 container under a password and takes them out
 * again. Each direction has a full form that also carries a second certificate and key, the km
 * pair, and a short form that forwards to it, so argument checks and core calls exist only in the
 * full forms. Each full form rejects bad input before the core is called.
 */
#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

int32_t VRMakePFX(const char* password, const uint8_t* signCert, uint32_t signCertLength,
                  const uint8_t* signKey, uint32_t signKeyLength, const uint8_t* caCerts,
                  uint32_t caCertsLength, uint8_t** pfx, uint32_t* pfxLength) {
    // The km pair is left out as null pointers with zero lengths, which the check in VRMakePFXEx
    // lets through.
    return VRMakePFXEx(password, signCert, signCertLength, signKey, signKeyLength, nullptr, 0,
                       nullptr, 0, caCerts, caCertsLength, pfx, pfxLength);
}

int32_t VRMakePFXEx(const char* password, const uint8_t* signCert, uint32_t signCertLength,
                    const uint8_t* signKey, uint32_t signKeyLength, const uint8_t* kmCert,
                    uint32_t kmCertLength, const uint8_t* kmKey, uint32_t kmKeyLength,
                    const uint8_t* caCerts, uint32_t caCertsLength, uint8_t** pfx,
                    uint32_t* pfxLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        // kmCert, kmKey and caCerts are absent from the check because they are optional. The
        // empty-password test comes last, since it reads the first character and needs a non-null
        // pointer.
        if (anyNull(password, signCert, signKey, pfx, pfxLength) || !*password) {
            return call.rejectInput();
        }
        return call.run(VRPK_MakePFX, password, signCert, signCertLength, signKey, signKeyLength,
                        kmCert, kmCertLength, kmKey, kmKeyLength, caCerts, caCertsLength, pfx,
                        pfxLength);
    });
}

int32_t VRParsePFX(const char* password, const uint8_t* pfx, uint32_t pfxLength, uint8_t** signCert,
                   uint32_t* signCertLength, uint8_t** signKey, uint32_t* signKeyLength,
                   uint8_t** caCerts, uint32_t* caCertsLength) {
    // VRParsePFXEx refuses null outputs, so the km pair needs somewhere to go even though this
    // caller does not get it.
    InnerBytes kmCert;
    InnerBytes kmKey;
    return VRParsePFXEx(password, pfx, pfxLength, signCert, signCertLength, signKey, signKeyLength,
                        &kmCert.data, &kmCert.length, &kmKey.data, &kmKey.length, caCerts,
                        caCertsLength);
}

int32_t VRParsePFXEx(const char* password, const uint8_t* pfx, uint32_t pfxLength,
                     uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey,
                     uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength,
                     uint8_t** kmKey, uint32_t* kmKeyLength, uint8_t** caCerts,
                     uint32_t* caCertsLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        // Unlike when making a container, every output pointer is required, those for the km pair
        // and the CA certificates included.
        if (anyNull(password, pfx, signCert, signCertLength, signKey, signKeyLength, kmCert,
                    kmCertLength, kmKey, kmKeyLength, caCerts, caCertsLength) ||
            !*password) {
            return call.rejectInput();
        }
        return call.run(VRPK_ParsePFX, password, pfx, pfxLength, signCert, signCertLength, signKey,
                        signKeyLength, kmCert, kmCertLength, kmKey, kmKeyLength, caCerts,
                        caCertsLength);
    });
}
