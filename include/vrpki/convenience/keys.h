/*
 * Private keys, their random value R and the identity check, each in one call. See common.h for
 * what all convenience functions share. The core's keys.h and identity.h explain key, keyInfo and
 * R, and list the codes. No function here writes to an input.
 */
#ifndef VRPKI_CONVENIENCE_KEYS_H
#define VRPKI_CONVENIENCE_KEYS_H

#include <vrpki/convenience/common.h>
#include <vrpki/convenience/user.h>
#include <vrpki/identity.h>
#include <vrpki/keys.h>

/* Hands out the keyInfo. A failure releases what *keyInfo held. */
VRPKI_API int32_t VRDecPriKey(const char* password, const uint8_t* key, uint32_t keyLength,
                              uint8_t** keyInfo, uint32_t* keyInfoLength);

/*
 * Hands out the key under pbeWithSHA1AndSEED-CBC. Like VRPK_EncryptPrivateKey, it refuses anything
 * but a keyInfo with VRPK_E_NO_PRIVATE_KEY. A failure releases what *key held.
 */
VRPKI_API int32_t VREncPriKey(const char* password, const uint8_t* keyInfo, uint32_t keyInfoLength,
                              uint8_t** key, uint32_t* keyLength);

/*
 * As the core functions of the same names. These three return the core's code even for a NULL
 * argument, and a failure changes neither the last error nor an output.
 */
VRPKI_API int32_t VRPrivateKeyPwdChagne(const uint8_t* key, uint32_t keyLength,
                                        const char* oldPassword, const char* newPassword,
                                        uint8_t** newKey, uint32_t* newKeyLength);
VRPKI_API int32_t VRAddRandomValueToKey(const uint8_t* key, uint32_t keyLength,
                                        const char* password, const uint8_t* random,
                                        uint32_t randomLength, int32_t scheme, uint8_t** newKey,
                                        uint32_t* newKeyLength);
VRPKI_API int32_t VRGetPrivateKeyAndRandom(const uint8_t* key, uint32_t keyLength,
                                           const char* password, uint32_t passwordLength,
                                           int32_t scheme, uint8_t** bareKey,
                                           uint32_t* bareKeyLength, uint8_t** random,
                                           uint32_t* randomLength);

/* Hands out R of the user's signPri.key. A failure leaves the output as it was. */
VRPKI_API int32_t VRGetRandomFromPriKey(const NpkiUserInfo* user, uint8_t** random,
                                        uint32_t* randomLength);

/* Hands out R of the key. A failure releases what *random held. */
VRPKI_API int32_t VRGetRandomFromPriKeyWithData(const uint8_t* key, uint32_t keyLength,
                                                const char* password, uint8_t** random,
                                                uint32_t* randomLength);

/* Hands out R of the key in upper-case hex. A failure leaves the output as it was. */
VRPKI_API int32_t VRGetASCiiRandomFromPriKey(const uint8_t* key, uint32_t keyLength,
                                             const char* password, char** randomHex,
                                             uint32_t* randomHexLength);

/*
 * 0 when the certificate's virtual ID is that of the identity number and R, and
 * VRPK_E_IDENTITY_MISMATCH when it is not. A certificate without a subjectAltName gives
 * VRPK_E_INVALID_PARAMETER. The certificate itself is not verified.
 */
VRPKI_API int32_t VRVerifyVID(const uint8_t* cert, uint32_t certLength, const uint8_t* random,
                              uint32_t randomLength, const char* identityNumber);

/* The same, with R in hex as HexASCiiToBin reads it. */
VRPKI_API int32_t VRVerifyVIDWithASCiiRandom(const uint8_t* cert, uint32_t certLength,
                                             const char* randomHex, uint32_t randomHexLength,
                                             const char* identityNumber);

/* Kept for programs that link to them: each ignores any arguments, does nothing and returns 0. */
VRPKI_API int32_t VRGetCertRamainDateInfo(void);
VRPKI_API int32_t VRGetPriKeyFromPriKeyRandom(void);
VRPKI_API int32_t VRGetPriKeyRandomFromPriKey(void);
VRPKI_API int32_t VRGetVIDFromCert(void);
VRPKI_API int32_t VRPK_Sock_Bind(void);

#endif
