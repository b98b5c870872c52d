/*
 * Hashes, random numbers and symmetric ciphers. See context.h for what all core functions share,
 * and selectors.h for the algorithms and modes. No function here writes to an input.
 */
#ifndef VRPKI_CRYPTO_H
#define VRPKI_CRYPTO_H

#include <vrpki/context.h>
#include <vrpki/selectors.h>

enum {
    VRPK_E_HASH = 0x1000101,             /* there is no data to hash */
    VRPK_E_MAKE_SESSION_KEY = 0x1400002, /* the system's random generator failed */
    VRPK_E_RANDOM = 0x1400003,           /* the same */
    VRPK_E_NO_SESSION_KEY = 0x1400004,   /* the context's session key is not set, or empty */
    VRPK_E_ENCRYPTION = 0x1400005,       /* no data, or the cipher lacks the mode */
    VRPK_E_DECRYPTION = 0x1400006        /* the same, no whole blocks, or a bad padding */
};

/* Hands out the digest by an ApiHashAlgorithm. Needs no context. VRPK_E_HASH for no data. */
VRPKI_API uint32_t VRPK_Hash(ApiContext** handle, int32_t algorithm, const uint8_t* data,
                             uint32_t dataLength, uint8_t** digest, uint32_t* digestLength);

/*
 * Hands out count random bytes, or none for a count above INT32_MAX; reserved is ignored. Needs no
 * context. VRPK_E_RANDOM.
 */
VRPKI_API uint32_t VRPK_MakeRandomNumber(ApiContext** handle, int32_t reserved, uint32_t count,
                                         uint8_t** random);

/*
 * Hands out a random key of the wanted length, whatever the ApiSymmetricAlgorithm; an empty one for
 * a length above INT32_MAX. Neither needs a context nor sets its key. VRPK_E_MAKE_SESSION_KEY.
 */
VRPKI_API uint32_t VRPK_MakeSessionKey(ApiContext** handle, int32_t algorithm,
                                       uint32_t wantedLength, uint8_t** key, uint32_t* keyLength);

/* Keeps a copy of the key in the context, in place of the one before. */
VRPKI_API uint32_t VRPK_SetSessionKey(ApiContext** handle, const uint8_t* key, uint32_t keyLength);

/*
 * The cipher functions take an ApiSymmetricAlgorithm, pad as PKCS #5 does and hand out the result.
 * They fail with VRPK_E_ENCRYPTION or VRPK_E_DECRYPTION, and those that use the session key also
 * with VRPK_E_NO_SESSION_KEY. A key or an IV is cut, or filled with zeros, to the cipher's length.
 *
 * The ciphertext carries no MAC: a wrong key or a changed byte is noticed only if it spoils the
 * padding. Where the IV is the built-in one, equal data under one key gives equal ciphertext.
 */

/* CBC with the built-in IV; the key is the SHA-1 digest of the session key. reserved is ignored. */
VRPKI_API uint32_t VRPK_Encryption(ApiContext** handle, int32_t algorithm, int32_t reserved,
                                   const uint8_t* data, uint32_t dataLength, uint8_t** output,
                                   uint32_t* outputLength);
VRPKI_API uint32_t VRPK_Decryption(ApiContext** handle, int32_t algorithm, int32_t reserved,
                                   const uint8_t* data, uint32_t dataLength, uint8_t** output,
                                   uint32_t* outputLength);

/* CBC with the built-in IV; the key is the session key itself. reserved is ignored. */
VRPKI_API uint32_t VRPK_Encryption2(ApiContext** handle, int32_t algorithm, int32_t reserved,
                                    const uint8_t* data, uint32_t dataLength, uint8_t** output,
                                    uint32_t* outputLength);
VRPKI_API uint32_t VRPK_Decryption2(ApiContext** handle, int32_t algorithm, int32_t reserved,
                                    const uint8_t* data, uint32_t dataLength, uint8_t** output,
                                    uint32_t* outputLength);

/*
 * With the caller's ApiCipherMode, key and IV, which may not be NULL even in ECB. Only the
 * decryption needs a context.
 */
VRPKI_API uint32_t VRPK_Encryption3(ApiContext** handle, int32_t algorithm, int32_t mode,
                                    const uint8_t* key, uint32_t keyLength, const uint8_t* iv,
                                    uint32_t ivLength, const uint8_t* data, uint32_t dataLength,
                                    uint8_t** output, uint32_t* outputLength);
VRPKI_API uint32_t VRPK_Decryption3(ApiContext** handle, int32_t algorithm, int32_t mode,
                                    const uint8_t* key, uint32_t keyLength, const uint8_t* iv,
                                    uint32_t ivLength, const uint8_t* data, uint32_t dataLength,
                                    uint8_t** output, uint32_t* outputLength);

/* With the caller's ApiCipherMode and key, and the built-in IV. VRPK_Decryption2 undoes its CBC. */
VRPKI_API uint32_t VRPK_EncryptionEx(ApiContext** handle, int32_t algorithm, int32_t mode,
                                     const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                                     uint32_t keyLength, uint8_t** output, uint32_t* outputLength);

#endif
