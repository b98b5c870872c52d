/*
 * Private keys under a password, and the random value R that they carry. See context.h for what
 * all core functions share. No function here writes to an input.
 *
 * key       the DER of a PKCS #8 EncryptedPrivateKeyInfo, as in signPri.key
 * keyInfo   the DER of the PKCS #8 PrivateKeyInfo inside it; it is not protected, so wipe it
 *           before VRPK_Free
 * password  1 to 100 bytes
 * R         the holder's secret half of the certificate's virtual ID (identity.h)
 *
 * Keys are written under pbeWithSHA1AndSEED-CBC, or under PBES2 with SEED-CBC. Also read are PBES2
 * with Triple DES, and plain SEED-CBC with the built-in IV. PBES2 always means PBKDF2 with
 * HMAC-SHA1 (openssl pkcs8 -v2prf hmacWithSHA1). A key that asks for more than 10,000,000
 * iterations does not open.
 */
#ifndef VRPKI_KEYS_H
#define VRPKI_KEYS_H

#include <vrpki/context.h>
#include <vrpki/selectors.h>

enum {
    VRPK_E_WRONG_PASSWORD = 0x1700002, /* also a damaged key, or an unknown scheme */
    VRPK_E_NO_PRIVATE_KEY = 0x1700005, /* no keyInfo, or one without a key in it */
    VRPK_E_KEY_SALT = 0x1700007,       /* no salt of eight characters */
    VRPK_E_KEY_ENCRYPTION = 0x1700009  /* an unusable password or scheme */
};

enum { VRPK_RANDOM_VALUE_SIZE = 20 };

#define VRPK_OID_SEED_SHA1 "1.2.410.200004.1.15"
#define VRPK_OID_PBES2 "1.2.840.113549.1.5.13"

/* Hands out the keyInfo. Needs no context. VRPK_E_WRONG_PASSWORD. */
VRPKI_API uint32_t VRPK_DecryptPrivateKey(ApiContext** handle, const char* password,
                                          const uint8_t* key, uint32_t keyLength, uint8_t** keyInfo,
                                          uint32_t* keyInfoLength);

/*
 * The same, and also the PKCS #1 RSAPrivateKey inside the keyInfo.
 * VRPK_E_WRONG_PASSWORD, VRPK_E_DECODING, VRPK_E_NO_PRIVATE_KEY.
 */
VRPKI_API uint32_t VRPK_DctPriKey(ApiContext** handle, const char* password, const uint8_t* key,
                                  uint32_t keyLength, uint8_t** keyInfo, uint32_t* keyInfoLength,
                                  uint8_t** rsaKey, uint32_t* rsaKeyLength);

/*
 * Hands out the key, with a fresh salt and 1024 iterations: under PBES2 if the context's scheme is
 * VRPK_OID_PBES2, otherwise under pbeWithSHA1AndSEED-CBC. VRPK_E_KEY_ENCRYPTION, and
 * VRPK_E_NO_PRIVATE_KEY for anything but a SEQUENCE of three or four elements (a PKCS #1
 * RSAPrivateKey, for one), which VRPK_DecryptPrivateKey would never hand out again.
 */
VRPKI_API uint32_t VRPK_EncryptPrivateKey(ApiContext** handle, const char* password,
                                          const uint8_t* keyInfo, uint32_t keyInfoLength,
                                          uint8_t** key, uint32_t* keyLength);

/*
 * Sets the context's scheme, a dotted identifier of at most 47 characters; a longer one is an
 * invalid parameter. It starts empty.
 */
VRPKI_API uint32_t VRPK_SetPrivateKeyEncryptoinSchemes(ApiContext** handle, const char* scheme);

/*
 * Hands out the identifier of the key's scheme, and makes it the context's scheme. Without
 * recording an error, it returns one of these:
 */
#define VRPK_E_NO_SEQUENCE ((uint32_t)-1)    /* the key is no DER SEQUENCE */
#define VRPK_E_EMPTY_SEQUENCE ((uint32_t)-2) /* the SEQUENCE holds no readable elements */
VRPKI_API uint32_t VRPK_GetPrivateKeyEncryptoinSchemes(ApiContext** handle, const uint8_t* key,
                                                       uint32_t keyLength, char** scheme);

/*
 * As VRPK_EncryptPrivateKey, but with the three settings below, so that equal inputs give equal
 * keys. VRPK_E_KEY_SALT, VRPK_E_KEY_ENCRYPTION, VRPK_E_NO_PRIVATE_KEY.
 */
VRPKI_API uint32_t VRPK_EncPriKey(ApiContext** handle, const char* password, const uint8_t* keyInfo,
                                  uint32_t keyInfoLength, uint8_t** key, uint32_t* keyLength);

/* The salt needs exactly eight characters. */
VRPKI_API uint32_t VRPK_SetSalt(ApiContext** handle, const char* salt);

/* The count starts at 0, which works as 1. */
VRPKI_API uint32_t VRPK_SetInternationCount(ApiContext** handle, uint16_t iterationCount);

/*
 * At most 51 characters; a longer one is an invalid parameter. VRPK_EncPriKey works with
 * VRPK_OID_SEED_SHA1 alone.
 */
VRPKI_API uint32_t VRPK_SetPrivateKeyEncryptionOID(ApiContext** handle, const char* oid);

/*
 * Hands out the key under the new password, as VRPK_EncryptPrivateKey makes it once the key's own
 * scheme has become the context's. VRPK_E_WRONG_PASSWORD, VRPK_E_KEY_ENCRYPTION.
 */
VRPKI_API uint32_t VRPK_PrivateKeyPwdChagne(ApiContext** handle, const uint8_t* key,
                                            uint32_t keyLength, const char* oldPassword,
                                            const char* newPassword, uint8_t** newKey,
                                            uint32_t* newKeyLength);

/*
 * The functions for R fail with VRPK_E_WRONG_PASSWORD where they take a password, with
 * VRPK_E_DECODING when the keyInfo is damaged or has no attributes to read, and with
 * VRPK_E_NO_PRIVATE_KEY.
 */

/* Both hand out R: the attribute of R's type or else the first. Neither needs a context. */
VRPKI_API uint32_t VRPK_GetRandomFromPrivateKey(ApiContext** handle, const char* password,
                                                const uint8_t* key, uint32_t keyLength,
                                                uint8_t** random, uint32_t* randomLength);
VRPKI_API uint32_t VRPK_GetRandomFromPrivateKeyInfo(ApiContext** handle, const uint8_t* keyInfo,
                                                    uint32_t keyInfoLength, uint8_t** random,
                                                    uint32_t* randomLength);

/*
 * Hands out the last attribute of R's type, and keeps a copy in the context, if there is one, for
 * VRPK_VerifyVirtualID. When there are only other attributes it returns 0 and changes nothing.
 */
VRPKI_API uint32_t VRPK_DividePrivateKey(ApiContext** handle, const char* password,
                                         const uint8_t* key, uint32_t keyLength, uint8_t** random,
                                         uint32_t* randomLength);

/*
 * Hands out the keyInfo without any attribute. Needs no context. VRPK_E_NO_PRIVATE_KEY for anything
 * but a SEQUENCE of three or four elements.
 */
VRPKI_API uint32_t VRPK_GetPrivateKeyInfoDeleteRandom(ApiContext** handle, const uint8_t* keyInfo,
                                                      uint32_t keyInfoLength, uint8_t** bareKeyInfo,
                                                      uint32_t* bareKeyInfoLength);

/*
 * Hands out the key with the first VRPK_RANDOM_VALUE_SIZE bytes of random as its only attribute;
 * fewer are an invalid parameter. The ApiKeyEncryptionScheme, by default the key's own, becomes the
 * context's scheme.
 */
VRPKI_API uint32_t VRPK_AddRandomValueToKey(ApiContext** handle, const uint8_t* key,
                                            uint32_t keyLength, const char* password,
                                            const uint8_t* random, uint32_t randomLength,
                                            int32_t scheme, uint8_t** newKey,
                                            uint32_t* newKeyLength);

/*
 * Hands out the key without any attribute, and R. The password ends at its length or at a NUL. The
 * ApiKeyEncryptionScheme, by default VRPK_SCHEME_SEED_SHA1, becomes the context's scheme.
 */
VRPKI_API uint32_t VRPK_GetPrivateKeyAndRandom(ApiContext** handle, const uint8_t* key,
                                               uint32_t keyLength, const char* password,
                                               uint32_t passwordLength, int32_t scheme,
                                               uint8_t** bareKey, uint32_t* bareKeyLength,
                                               uint8_t** random, uint32_t* randomLength);

#endif
