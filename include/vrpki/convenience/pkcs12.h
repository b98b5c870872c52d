/*
 * Export to and import from PKCS #12, each in one call. See common.h for what all convenience
 * functions share, and the core's pkcs12.h for the items, the password and the codes. An empty
 * password is VR_E_INPUT. No function here writes to an input, and a failure leaves every output as
 * it was.
 */
#ifndef VRPKI_CONVENIENCE_PKCS12_H
#define VRPKI_CONVENIENCE_PKCS12_H

#include <vrpki/convenience/common.h>
#include <vrpki/pkcs12.h>

/*
 * Both hand out a PFX as VRPK_MakePFX does, each key beside the certificate of its public key, and
 * refuse what it refuses, with its code and message. The key-management pair, its key alone and
 * caCerts may be NULL.
 */
VRPKI_API int32_t VRMakePFX(const char* password, const uint8_t* signCert, uint32_t signCertLength,
                            const uint8_t* signKey, uint32_t signKeyLength, const uint8_t* caCerts,
                            uint32_t caCertsLength, uint8_t** pfx, uint32_t* pfxLength);
VRPKI_API int32_t VRMakePFXEx(const char* password, const uint8_t* signCert,
                              uint32_t signCertLength, const uint8_t* signKey,
                              uint32_t signKeyLength, const uint8_t* kmCert, uint32_t kmCertLength,
                              const uint8_t* kmKey, uint32_t kmKeyLength, const uint8_t* caCerts,
                              uint32_t caCertsLength, uint8_t** pfx, uint32_t* pfxLength);

/*
 * Both hand out the items as VRPK_ParsePFX does, the first without the key-management pair. The
 * output of an optional item that the PFX lacks is left as it was.
 */
VRPKI_API int32_t VRParsePFX(const char* password, const uint8_t* pfx, uint32_t pfxLength,
                             uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey,
                             uint32_t* signKeyLength, uint8_t** caCerts, uint32_t* caCertsLength);
VRPKI_API int32_t VRParsePFXEx(const char* password, const uint8_t* pfx, uint32_t pfxLength,
                               uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey,
                               uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength,
                               uint8_t** kmKey, uint32_t* kmKeyLength, uint8_t** caCerts,
                               uint32_t* caCertsLength);

#endif
