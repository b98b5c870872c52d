/*
 * Issuing, renewing and revoking certificates in one call. Arguments, codes and the warning that
 * the CA is not authenticated are those of <vrpki/cmp.h>.
 *
 * keyOption is VRPK_CMP_KEY_NPKI_SEED; any other value gives PBES2 with Triple DES. A failure
 * leaves all outputs as they were. A success without a key-management certificate or key leaves
 * both its pointer and its length as they were.
 */
#ifndef VRPKI_CONVENIENCE_CMP_H
#define VRPKI_CONVENIENCE_CMP_H

#include <vrpki/cmp.h>
#include <vrpki/convenience/common.h>

/* Obtains a user's first certificates and encrypted keys, and the CA's certificates. */
VRPKI_API int32_t VRIssueCertificate(const char* host, uint32_t port, const char* referenceNumber,
                                     const char* authCode, const char* password,
                                     uint32_t passwordLength, int32_t keyOption, uint8_t** signCert,
                                     uint32_t* signCertLength, uint8_t** signKey,
                                     uint32_t* signKeyLength, uint8_t** kmCert,
                                     uint32_t* kmCertLength, uint8_t** kmKey, uint32_t* kmKeyLength,
                                     uint8_t** caPubs, uint32_t* caPubsLength);

/* Obtains new ones with the old signing certificate and its encrypted key. */
VRPKI_API int32_t VRRenewalCertificate(
    const char* host, uint32_t port, const uint8_t* oldCert, uint32_t oldCertLength,
    const uint8_t* oldKey, uint32_t oldKeyLength, const char* password, uint32_t passwordLength,
    int32_t keyOption, uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey,
    uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength, uint8_t** kmKey,
    uint32_t* kmKeyLength, uint8_t** caPubs, uint32_t* caPubsLength);

/* Revokes the signing certificate, and the key-management certificate unless that is NULL. */
VRPKI_API int32_t VRRevokeCertificate(const char* host, uint32_t port, const uint8_t* cert,
                                      uint32_t certLength, const uint8_t* key, uint32_t keyLength,
                                      const uint8_t* kmCert, uint32_t kmCertLength,
                                      const char* password, uint32_t passwordLength,
                                      int32_t reason);

#endif
