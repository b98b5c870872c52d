/*
 * Hashes, random numbers, symmetric ciphers and RSA. See context.h for what all core functions
 * share, and selectors.h for the algorithms and modes. No function here writes to an input.
 */
#ifndef VRPKI_CRYPTO_H
#define VRPKI_CRYPTO_H

#include <vrpki/context.h>
#include <vrpki/selectors.h>

enum {
    VRPK_E_HASH = 0x1000101,                  /* there is no data to hash */
    VRPK_E_MAKE_SESSION_KEY = 0x1400002,      /* the system's random generator failed */
    VRPK_E_RANDOM = 0x1400003,                /* the same */
    VRPK_E_NO_SESSION_KEY = 0x1400004,        /* the context's session key is not set, or empty */
    VRPK_E_ENCRYPTION = 0x1400005,            /* no data, or the cipher lacks the mode */
    VRPK_E_DECRYPTION = 0x1400006,            /* the same, no whole blocks, or a bad padding */
    VRPK_E_ASYMMETRIC_ENCRYPTION = 0x1400007, /* any RSA operation failed; see below */
    VRPK_E_ASYMMETRIC_DECRYPTION = 0x1400008, /* the signature is not one of the data */
    VRPK_E_MAKE_KEY_PAIR = 0x1400009,         /* the system's random generator failed */
    VRPK_E_MAKE_PUBLIC_KEY = 0x1700004        /* a number without any bytes */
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

/*
 * RSA with the blocks of PKCS #1 v1.5: a private key is the DER of a PKCS #1 RSAPrivateKey (nine
 * INTEGERs, version first), a public key that of an RSAPublicKey. VRPK_KeySign, VRPK_KeyVerify,
 * VRPK_RSAKeyEncryption and VRPK_RSAKeyDecryption take keys of 1,024 or 2,048 bits, and tell which
 * from the modulus. VRPK_AsymmetricEncryption and VRPK_AsymmetricDecryption take a key of any size
 * up to 2,048 bits whose DER is about as long as a key of the size named, or longer: so
 * VRPK_RSA_1024 takes keys of 1,024 to 2,048 bits, and public keys a little shorter (960 bits
 * pass), and VRPK_RSA_2048 keys of 2,048 bits.
 * Every INTEGER of a key is read as unsigned, so one written without its leading 00 byte is the
 * same number. None of these functions needs a context but VRPK_KeySign and VRPK_KeyVerify, which
 * read its hash.
 *
 * What the key does depends on its form, not on the function's name:
 *
 *   form      "encryption"                      "decryption"
 *   private   signs: a block of type 1          decrypts a block of type 2
 *   public    encrypts: a block of type 2,      recovers what was signed from a block of type 1
 *             with random padding
 *
 * An encryption takes at most the key's length in bytes less 11 (117 bytes for 1,024 bits, 245 for
 * 2,048) and hands out one key length; a decryption takes one key length. Every failure of the RSA
 * step, the decryptions' included, is VRPK_E_ASYMMETRIC_ENCRYPTION: a key that does not decode, is
 * of another size or form, data that is too long, a block that does not open. The functions that
 * hash give VRPK_E_HASH for no data.
 */

/*
 * Hands out the PKCS #1 v1.5 signature of the data: the private-key operation on the DigestInfo of
 * the context's hash (SHA-1 unless VRPK_SetHashAlgAsymmetricAlg chose SHA-256 or MD5). The size
 * comes from the modulus of the RSAPrivateKey; keyType is an ApiKeyType and should be
 * VRPK_KEY_PRIVATE. reserved is ignored.
 */
VRPKI_API uint32_t VRPK_KeySign(ApiContext** handle, uint32_t reserved, int32_t keyType,
                                const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                                uint32_t dataLength, uint8_t** signature,
                                uint32_t* signatureLength);

/*
 * Returns 0 when the signature is one of the data under the RSAPublicKey, with the context's hash:
 * the opened block must be exactly the DigestInfo that VRPK_KeySign would sign. keyType should be
 * VRPK_KEY_PUBLIC. VRPK_E_ASYMMETRIC_DECRYPTION when the signature opens to anything else,
 * VRPK_E_ASYMMETRIC_ENCRYPTION when it does not open. reserved is ignored.
 */
VRPKI_API uint32_t VRPK_KeyVerify(ApiContext** handle, uint32_t reserved, int32_t keyType,
                                  const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                                  uint32_t dataLength, const uint8_t* signature,
                                  uint32_t signatureLength);

/*
 * The caller names the size (ApiRsaKeySize) and the form (ApiKeyType) of the key. The encryption
 * works on the 35-byte SHA-1 DigestInfo of the data, not on the data: with a private key it hands
 * out the SHA-1 signature of the data. The decryption works on the data itself, so with the
 * matching public key it gives back that DigestInfo.
 */
VRPKI_API uint32_t VRPK_AsymmetricEncryption(ApiContext** handle, int32_t size, int32_t keyType,
                                             const uint8_t* key, uint32_t keyLength,
                                             const uint8_t* data, uint32_t dataLength,
                                             uint8_t** output, uint32_t* outputLength);
VRPKI_API uint32_t VRPK_AsymmetricDecryption(ApiContext** handle, int32_t size, int32_t keyType,
                                             const uint8_t* key, uint32_t keyLength,
                                             const uint8_t* data, uint32_t dataLength,
                                             uint8_t** output, uint32_t* outputLength);

/*
 * The RSA operations on the data itself. A SEQUENCE of two elements is a public key, any other a
 * private key, and the modulus tells the size.
 */
VRPKI_API uint32_t VRPK_RSAKeyEncryption(ApiContext** handle, const uint8_t* key,
                                         uint32_t keyLength, const uint8_t* data,
                                         uint32_t dataLength, uint8_t** output,
                                         uint32_t* outputLength);
VRPKI_API uint32_t VRPK_RSAKeyDecryption(ApiContext** handle, const uint8_t* key,
                                         uint32_t keyLength, const uint8_t* data,
                                         uint32_t dataLength, uint8_t** output,
                                         uint32_t* outputLength);

/*
 * Hands out a new key pair of the ApiRsaKeySize, with the public exponent 65537: the RSAPrivateKey
 * with version 0, and the RSAPublicKey. VRPK_E_MAKE_KEY_PAIR.
 */
VRPKI_API uint32_t VRPK_MakeAsymmetricKey(ApiContext** handle, int32_t size, uint8_t** privateKey,
                                          uint32_t* privateKeyLength, uint8_t** publicKey,
                                          uint32_t* publicKeyLength);

/*
 * The numbers of RSA keys, as the content bytes of their INTEGERs: big-endian, with the leading
 * zero byte that DER puts before a first byte whose top bit is set (a modulus of 1,024 bits is
 * usually 129 bytes long). Each number is a new buffer. The private numbers come in the order of
 * PKCS #1: modulus, publicExponent, privateExponent, prime1, prime2, exponent1, exponent2 and
 * coefficient. VRPK_E_DECODING (0x1100003) unless the key is a SEQUENCE of exactly nine, or two,
 * INTEGERs. None of these functions needs a context.
 */

/*
 * From a plain keyInfo (keys.h), attributes or none. VRPK_E_DECODING, and VRPK_E_NO_PRIVATE_KEY
 * for a keyInfo without a key in it.
 */
VRPKI_API uint32_t VRPK_GetRSAPrivateKey(
    ApiContext** handle, const uint8_t* keyInfo, uint32_t keyInfoLength, uint32_t* version,
    uint8_t** modulus, uint32_t* modulusLength, uint8_t** publicExponent,
    uint32_t* publicExponentLength, uint8_t** privateExponent, uint32_t* privateExponentLength,
    uint8_t** prime1, uint32_t* prime1Length, uint8_t** prime2, uint32_t* prime2Length,
    uint8_t** exponent1, uint32_t* exponent1Length, uint8_t** exponent2, uint32_t* exponent2Length,
    uint8_t** coefficient, uint32_t* coefficientLength);

/* The same from the DER of a PKCS #1 RSAPrivateKey. */
VRPKI_API uint32_t VRPK_GetRSAPrivateKey2(
    ApiContext** handle, const uint8_t* rsaKey, uint32_t rsaKeyLength, uint32_t* version,
    uint8_t** modulus, uint32_t* modulusLength, uint8_t** publicExponent,
    uint32_t* publicExponentLength, uint8_t** privateExponent, uint32_t* privateExponentLength,
    uint8_t** prime1, uint32_t* prime1Length, uint8_t** prime2, uint32_t* prime2Length,
    uint8_t** exponent1, uint32_t* exponent1Length, uint8_t** exponent2, uint32_t* exponent2Length,
    uint8_t** coefficient, uint32_t* coefficientLength);

/* From the DER of a PKCS #1 RSAPublicKey. */
VRPKI_API uint32_t VRPK_GetRSAPublicKey(ApiContext** handle, const uint8_t* publicKey,
                                        uint32_t publicKeyLength, uint8_t** modulus,
                                        uint32_t* modulusLength, uint8_t** exponent,
                                        uint32_t* exponentLength);

/*
 * Hands out the RSAPublicKey of the two numbers, each taken as it is given, so that the numbers of
 * VRPK_GetRSAPublicKey give back its input byte for byte. Both are unsigned: one whose first byte
 * has its top bit set gains the zero byte in front. VRPK_E_MAKE_PUBLIC_KEY.
 */
VRPKI_API uint32_t VRPK_MakeRSAPublicKey(ApiContext** handle, const uint8_t* modulus,
                                         uint32_t modulusLength, const uint8_t* exponent,
                                         uint32_t exponentLength, uint8_t** publicKey,
                                         uint32_t* publicKeyLength);

#endif
