/*
 * Hashes, symmetric ciphers and RSA in one call. See common.h for what all convenience functions
 * share, and ../crypto.h for the core functions behind these, with their keys, IVs and codes. No
 * function here writes to an input.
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

/*
 * PKCS #1 v1.5 signatures of data, one RSA key long. The signing functions take the user's key as
 * in signPri.key (the DER of an EncryptedPrivateKeyInfo) with its password, and hand out the
 * signature; on any failure after the input check they release what the output pointer held. The
 * verifying functions take the signer's certificate and return 0 for a signature of the data.
 *
 * The digest is SHA-1, but a hashOption above 1 chooses SHA-256, and the _Cert functions follow
 * the signature algorithm of the certificate: SHA-256 or MD5 where the certificate is signed so,
 * SHA-1 for anything else. Their key must be the private half of the certificate's public key,
 * else they fail with VRPK_E_KEY_NOT_OF_CERTIFICATE (vrpki/pkcs7.h), as for a certificate that
 * does not decode. The base directory is the environment path, or for the functions with a
 * confPath that path, cut at confPathLength in the caller's buffer (which holds confPathLength + 1
 * bytes). A NULL confPath means the default base directory, and in VRVerifyConf and VRVerifyConfEx
 * so does an empty one.
 *
 * Codes: those of VRPK_DctPriKey (VRPK_E_WRONG_PASSWORD for the wrong password) and
 * VRPK_GetCertPublicKeyInfoFromCert, and those of VRPK_KeySign and VRPK_KeyVerify:
 * VRPK_E_ASYMMETRIC_DECRYPTION for a signature of other data or with another digest,
 * VRPK_E_ASYMMETRIC_ENCRYPTION for one that does not open, or a key of another size than 1,024 or
 * 2,048 bits; VRPK_E_HASH for no data.
 */
VRPKI_API int32_t VRSign(const uint8_t* key, uint32_t keyLength, const char* password,
                         const uint8_t* data, uint32_t dataLength, uint8_t** signature,
                         uint32_t* signatureLength);
VRPKI_API int32_t VRSignEx(const uint8_t* key, uint32_t keyLength, const char* password,
                           const uint8_t* data, uint32_t dataLength, uint8_t** signature,
                           uint32_t* signatureLength, int32_t hashOption);
VRPKI_API int32_t VRSignConfPath(const uint8_t* key, uint32_t keyLength, const char* password,
                                 const uint8_t* data, uint32_t dataLength, uint8_t** signature,
                                 uint32_t* signatureLength, char* confPath,
                                 uint32_t confPathLength);
VRPKI_API int32_t VRSignConfPathEx(const uint8_t* key, uint32_t keyLength, const char* password,
                                   const uint8_t* data, uint32_t dataLength, uint8_t** signature,
                                   uint32_t* signatureLength, char* confPath,
                                   uint32_t confPathLength, int32_t hashOption);
VRPKI_API int32_t VRSign_Cert(const uint8_t* cert, uint32_t certLength, const uint8_t* key,
                              uint32_t keyLength, const char* password, const uint8_t* data,
                              uint32_t dataLength, uint8_t** signature, uint32_t* signatureLength);
VRPKI_API int32_t VRSignConfPath_Cert(const uint8_t* cert, uint32_t certLength, const uint8_t* key,
                                      uint32_t keyLength, const char* password, const uint8_t* data,
                                      uint32_t dataLength, uint8_t** signature,
                                      uint32_t* signatureLength, char* confPath,
                                      uint32_t confPathLength);

VRPKI_API int32_t VRVerify(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                           uint32_t dataLength, const uint8_t* signature, uint32_t signatureLength);
VRPKI_API int32_t VRVerifyConf(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                               uint32_t dataLength, const uint8_t* signature,
                               uint32_t signatureLength, char* confPath, uint32_t confPathLength);
VRPKI_API int32_t VRVerifyEx(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                             uint32_t dataLength, const uint8_t* signature,
                             uint32_t signatureLength, int32_t hashOption);
VRPKI_API int32_t VRVerifyConfEx(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                                 uint32_t dataLength, const uint8_t* signature,
                                 uint32_t signatureLength, char* confPath, uint32_t confPathLength,
                                 int32_t hashOption);

/*
 * VRPK_RSAKeyEncryption and VRPK_RSAKeyDecryption: the RSA operations on the data itself, with the
 * DER of an RSAPublicKey or an RSAPrivateKey. A failure of the operation returns the core's code
 * and leaves the last error, and the output pointer, as they were.
 */
VRPKI_API int32_t VRRSAKeyEncryption(const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                                     uint32_t dataLength, uint8_t** output, uint32_t* outputLength);
VRPKI_API int32_t VRRSAKeyDecryption(const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                                     uint32_t dataLength, uint8_t** output, uint32_t* outputLength);

#endif
