/*
 * Hashes and symmetric ciphers in one call. See common.h for what all convenience functions share,
 * and ../crypto.h for the core functions behind these, with their keys, IVs and codes. No function
 * here writes to an input.
 */
#ifndef VRPKI_CONVENIENCE_CRYPTO_H
#define VRPKI_CONVENIENCE_CRYPTO_H

#include <vrpki/convenience/common.h>
#include <vrpki/crypto.h>

/* For VRHash alone; these are not the values of ApiHashAlgorithm. Any other value is SHA-1. */
enum { VR_HASH_MD5 = 1, VR_HASH_SHA1 = 2, VR_HASH_SHA256 = 3, VR_HASH_HAS160 = 4 };

/* How VREncryptDataEx is given its key. Any other value is VR_KEY_BYTES. */
enum { VR_KEY_BASE64 = 0, VR_KEY_BYTES = 1 };

/* Hands out the digest. VRPK_E_HASH for no data. */
VRPKI_API int32_t VRHash(int32_t algorithm, const uint8_t* data, uint32_t dataLength,
                         uint8_t** digest, uint32_t* digestLength);

/* VRPK_Encryption and VRPK_Decryption with SEED and a text as the session key. */
VRPKI_API int32_t VREncryptData(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                                uint8_t** output, uint32_t* outputLength);
VRPKI_API int32_t VRDecryptData(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                                uint8_t** output, uint32_t* outputLength);

/*
 * VRPK_Encryption2 and VRPK_Decryption2 with a text as the session key. Only the decryption knows
 * VRPK_CIPHER_DES; the encryption takes it for SEED.
 */
VRPKI_API int32_t VREncryptData2(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                                 uint8_t** output, uint32_t* outputLength, int32_t algorithm);
VRPKI_API int32_t VRDecryptData2(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                                 uint8_t** output, uint32_t* outputLength, int32_t algorithm);

/*
 * VRPK_EncryptionEx, in ECB or, for any other mode, in CBC. A key that should be Base64 and is not
 * fails as in VRDecodeBase64.
 */
VRPKI_API int32_t VREncryptDataEx(const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                                  uint32_t keyLength, int32_t keyForm, uint8_t** output,
                                  uint32_t* outputLength, int32_t algorithm, int32_t mode);

/*
 * VRPK_Encryption3 and VRPK_Decryption3. Unlike the other functions here, a failed decryption
 * leaves the output pointer as it was.
 */
VRPKI_API int32_t VREncryptData3(const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                                 uint32_t keyLength, const uint8_t* iv, uint32_t ivLength,
                                 uint8_t** output, uint32_t* outputLength, int32_t algorithm,
                                 int32_t mode);
VRPKI_API int32_t VRDecryptData3(const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                                 uint32_t keyLength, const uint8_t* iv, uint32_t ivLength,
                                 uint8_t** output, uint32_t* outputLength, int32_t algorithm,
                                 int32_t mode);

#endif
