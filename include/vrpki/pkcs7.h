/*
 * PKCS#7: SignedData, EnvelopedData and signed token lists. See context.h for what all core
 * functions have in common.
 *
 * Messages and certificates are DER. A keyInfo is a plain PKCS#8 PrivateKeyInfo, as
 * VRPK_DecryptPrivateKey gives it, with an RSA key of 1,024 or 2,048 bits. Content has at least one
 * byte, and a message that is made here stays below 256 MiB.
 */
#ifndef VRPKI_PKCS7_H
#define VRPKI_PKCS7_H

#include <vrpki/context.h>
#include <vrpki/selectors.h>

enum {
    VRPK_E_NO_SIGNER_CERTIFICATE = -1,
    VRPK_E_OTHER_RECIPIENT = 0x1400008,
    VRPK_E_EMPTY_SIGNING_KEY = 0x1600001,
    VRPK_E_NO_SIGNING_ALGORITHM = 0x1600003,
    VRPK_E_SIGN_DATA = 0x1600004,
    VRPK_E_RECIPIENT_CERTIFICATE = 0x1600005,
    VRPK_E_CONTENT_KEY = 0x1600006,
    VRPK_E_READ_ENVELOPE = 0x1600007,
    VRPK_E_OPEN_ENVELOPE = 0x1600008,
    VRPK_E_MAKE_ENVELOPE = 0x160000c,
    VRPK_E_SPLIT_ENVELOPE = 0x160000d,
    VRPK_E_KEY_NOT_OF_CERTIFICATE = 0x160000e, /* a signing key is not its certificate's */
    VRPK_E_VERIFY_SIGNED_DATA = 0x160eb90
};

/* Signing */

enum ApiSignatureAlgorithm {
    VRPK_SIGNATURE_SHA1_RSA = 1, /* the default */
    VRPK_SIGNATURE_SHA256_RSA = 2,
    VRPK_SIGNATURE_MD5_RSA = 3
};

enum ApiSignedDataOption {
    VRPK_SIGN_DETACHED = 0, /* the default: the content stays outside the SignedData */
    VRPK_SIGN_ATTACHED = 1,
    VRPK_SIGN_SHA1_DIGEST = 5 /* detached, and the data is already the content's SHA-1 digest */
};

/*
 * The pair of algorithms that the context holds, at first SHA-1 and sha1WithRSAEncryption. The
 * setter takes an ApiHashAlgorithm, of which all but SHA-256 and MD5 mean SHA-1, and an
 * ApiSignatureAlgorithm. The getter hands out two dotted identifiers.
 */
VRPKI_API uint32_t VRPK_SetHashAlgAsymmetricAlg(ApiContext** handle, int32_t hash,
                                                int32_t signature);
VRPKI_API uint32_t VRPK_GetHashAlgAsymmetricAlg(ApiContext** handle, char** hashOid,
                                                char** signatureOid);

/* A flag that the context keeps for the caller; no function acts on it. */
VRPKI_API uint32_t VRPK_SetContentHash(ApiContext** handle, uint32_t flag);
VRPKI_API uint32_t VRPK_GetContentHash(ApiContext** handle, uint32_t* flag);

/*
 * Both make a SignedData with one signer, no attributes and the signer's certificate, whose key
 * usage is digitalSignature with either nonRepudiation or keyEncipherment. The key must be the
 * private half of the certificate's public key, for no verifier would take its signature
 * otherwise: another's certificate, or one renewed with a new key pair beside the old key, fails
 * with VRPK_E_KEY_NOT_OF_CERTIFICATE.
 *
 * The certificate becomes the context's current one. If it was itself signed with RSA and SHA-1,
 * SHA-256 or MD5, that becomes the context's pair of algorithms; then the pair is used.
 * VRPK_SIGN_SHA1_DIGEST instead sets the pair to SHA-1 and leaves the current certificate alone.
 *
 * option is an ApiSignedDataOption; passwordLength is ignored.
 * Codes: those of VRPK_DecryptPrivateKey; VRPK_E_DECODING and
 * VRPK_E_EMPTY_SIGNING_KEY for the keyInfo; VRPK_E_NO_SIGNING_ALGORITHM in a bare context;
 * VRPK_E_SIGN_DATA; VRPK_E_KEY_NOT_OF_CERTIFICATE.
 */
VRPKI_API uint32_t VRPK_SignDataFromCert(ApiContext** handle, const uint8_t* cert,
                                         uint32_t certLength, const uint8_t* encryptedKey,
                                         uint32_t encryptedKeyLength, const char* password,
                                         uint32_t passwordLength, const uint8_t* data,
                                         uint32_t dataLength, uint8_t** signedData,
                                         uint32_t* signedDataLength, int32_t option);
VRPKI_API uint32_t VRPK_SignDataFromCertAndKeyInfo(ApiContext** handle, const uint8_t* cert,
                                                   uint32_t certLength, const uint8_t* keyInfo,
                                                   uint32_t keyInfoLength, const uint8_t* data,
                                                   uint32_t dataLength, uint8_t** signedData,
                                                   uint32_t* signedDataLength, int32_t option);

/*
 * Both add a signer to a SignedData that carries its content and has fewer than ten signers and
 * certificates; the signatures in it are not checked. As above, but the key usage must be
 * digitalSignature with nonRepudiation, MD5 is refused, and the option only bears on the
 * algorithms.
 */
VRPKI_API uint32_t VRPK_AddSignDataFromCert(ApiContext** handle, const uint8_t* existing,
                                            uint32_t existingLength, const uint8_t* cert,
                                            uint32_t certLength, const uint8_t* encryptedKey,
                                            uint32_t encryptedKeyLength, const char* password,
                                            uint32_t passwordLength, uint8_t** signedData,
                                            uint32_t* signedDataLength, int32_t option);
VRPKI_API uint32_t VRPK_AddSignDataFromCertAndKeyInfo(ApiContext** handle, const uint8_t* existing,
                                                      uint32_t existingLength, const uint8_t* cert,
                                                      uint32_t certLength, const uint8_t* keyInfo,
                                                      uint32_t keyInfoLength, uint8_t** signedData,
                                                      uint32_t* signedDataLength, int32_t option);

/*
 * For a key that is held elsewhere: makes the SignedData around its PKCS#1 v1.5 signature of the
 * data, which is not checked. The algorithms are chosen from the certificate as above; hashOid and
 * signatureOid are ignored, and every option but VRPK_SIGN_ATTACHED is VRPK_SIGN_DETACHED.
 */
VRPKI_API uint32_t VRPK_SignDataFromCert_ST(ApiContext** handle, const uint8_t* cert,
                                            uint32_t certLength, const uint8_t* signature,
                                            uint32_t signatureLength, const uint8_t* data,
                                            uint32_t dataLength, const char* hashOid,
                                            const char* signatureOid, uint8_t** signedData,
                                            uint32_t* signedDataLength, int32_t option);

/* Verifying */

/*
 * Both check every signature, made with SHA-1 or SHA-256, against a certificate in the SignedData.
 * They do NOT check that certificate's validity, chain or revocation.
 *
 * The first hands out the content. The second succeeds only if the signed content is the caller's:
 * that of a detached SignedData, which has one signer, or the same as the SignedData's own. Both
 * keep the SignedData's certificates, the first signer's first (see VRPK_GetSignedDataCertificate).
 * VRPK_E_VERIFY_SIGNED_DATA, with the reason's name and number at the end of the message.
 */
VRPKI_API uint32_t VRPK_VerifySignature(ApiContext** handle, const uint8_t* signedData,
                                        uint32_t signedDataLength, uint8_t** content,
                                        uint32_t* contentLength);
VRPKI_API uint32_t VRPK_VerifySignatureNoContent(ApiContext** handle, const uint8_t* signedData,
                                                 uint32_t signedDataLength, const uint8_t* content,
                                                 uint32_t contentLength);

/*
 * The certificates of the last SignedData that verified, as many as the message holds: first the
 * one that verified its first signer, wherever the message put it, then the others in the order of
 * the message. No signature covers that list: any certificate but the first NEED NOT BE A SIGNER'S.
 *
 * The first returns the count itself, 0 without a context. The second takes an index beyond the end
 * as the last; VRPK_E_NO_SIGNER_CERTIFICATE when there is none or the index is negative.
 */
VRPKI_API uint32_t VRPK_GetSignedDataCertCount(ApiContext** handle);
VRPKI_API uint32_t VRPK_GetSignedDataCertificate(ApiContext** handle, int32_t index, uint8_t** cert,
                                                 uint32_t* certLength);

/* Envelopes */

/*
 * Encrypts the content for the holder of the certificate, with SEED-CBC under a new random key.
 * VRPK_E_RECIPIENT_CERTIFICATE, also for one without extensions; VRPK_E_CONTENT_KEY;
 * VRPK_E_MAKE_ENVELOPE.
 */
VRPKI_API uint32_t VRPK_EnvelopedData(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                      const uint8_t* content, uint32_t contentLength,
                                      uint8_t** envelope, uint32_t* envelopeLength);

/*
 * Opens an envelope of SEED-CBC, DES-CBC or Triple DES that has the certificate among at most five
 * recipients. An envelope hides its content but does not protect it from change: a wrong content
 * key, like a key block that holds no key of the cipher's length (16, 8 and 24 bytes), fails with
 * VRPK_E_OPEN_ENVELOPE, or about once in 256 times gives garbage for content. The answer for a
 * given envelope and key is fixed: a key block that holds no key stands for a key that the private
 * key and the block decide, so every call gives the same code and the same content.
 * VRPK_E_READ_ENVELOPE; VRPK_E_DECODING; VRPK_E_OTHER_RECIPIENT; VRPK_E_OPEN_ENVELOPE.
 */
VRPKI_API uint32_t VRPK_DecEnvelopedData(ApiContext** handle, const uint8_t* cert,
                                         uint32_t certLength, const uint8_t* keyInfo,
                                         uint32_t keyInfoLength, const uint8_t* envelope,
                                         uint32_t envelopeLength, uint8_t** content,
                                         uint32_t* contentLength);

/*
 * The same in two steps, for SEED-CBC and a key that is held elsewhere. The first splits an
 * envelope of one recipient, or fails with VRPK_E_SPLIT_ENVELOPE. The key's holder decrypts
 * encryptedKey (PKCS#1 v1.5) into contentKey. The second checks that the certificate is a recipient
 * of the envelope and decrypts encryptedContent, with the codes of VRPK_DecEnvelopedData. Unlike
 * VRPK_DecEnvelopedData, the RSA step between them says whether the block was sound: it fails, or
 * gives a key that is not 16 bytes long. So do not answer others with what it gives, or they can
 * decrypt the block (Bleichenbacher's attack).
 */
VRPKI_API uint32_t VRPK_DecEnvelopedDataSplit_ST(ApiContext** handle, const uint8_t* envelope,
                                                 uint32_t envelopeLength, uint8_t** encryptedKey,
                                                 uint32_t* encryptedKeyLength,
                                                 uint8_t** encryptedContent,
                                                 uint32_t* encryptedContentLength);
VRPKI_API uint32_t VRPK_DecEnvelopedDataWithCertandSecretKey_ST(
    ApiContext** handle, const uint8_t* envelope, uint32_t envelopeLength, const uint8_t* cert,
    uint32_t certLength, const uint8_t* contentKey, uint32_t contentKeyLength,
    const uint8_t* encryptedContent, uint32_t encryptedContentLength, uint8_t** content,
    uint32_t* contentLength);

/* Signed token lists: named SHA-1 digests under one sha1WithRSAEncryption signature of RSA-2048 */

/* These are returned without a message; the recorded error stays as it was. */
enum {
    VRPK_E_TOKEN_EMPTY_CERTIFICATE = 0x3000002,
    VRPK_E_TOKEN_EMPTY_SIGNED_LIST = 0x3000003,
    VRPK_E_TOKEN_BAD_CERTIFICATE = 0x3000004,
    VRPK_E_TOKEN_BAD_TBS_CERTIFICATE = 0x3000005,
    VRPK_E_TOKEN_BAD_SIGNED_LIST = 0x3000006,
    VRPK_E_TOKEN_OTHER_SIGNER = 0x3000007,
    VRPK_E_TOKEN_BAD_SIGNATURE_ALGORITHM = 0x3000008,
    VRPK_E_TOKEN_RSA = 0x3000009,
    VRPK_E_TOKEN_BAD_DIGEST_INFO = 0x300000a,
    VRPK_E_TOKEN_HASH = 0x300000b,
    VRPK_E_TOKEN_LIST_CHANGED = 0x300000c,
    VRPK_E_TOKEN_UNSUPPORTED_SIGNATURE = 0x300000d,
    VRPK_E_TOKEN_EMPTY_LIST = 0x300000e,
    VRPK_E_TOKEN_EMPTY_DATA = 0x300000f,
    VRPK_E_TOKEN_BAD_LIST = 0x3000010,
    VRPK_E_TOKEN_BAD_TOKEN = 0x3000011,
    VRPK_E_TOKEN_BAD_HASH_ALGORITHM = 0x3000012,
    VRPK_E_TOKEN_DATA_CHANGED = 0x3000013,
    VRPK_E_TOKEN_UNSUPPORTED_HASH = 0x3000014,
    VRPK_E_TOKEN_NOT_FOUND = 0x3000015,
    VRPK_E_TOKEN_NOT_AMONG_PATHS = 0x3000016
};

/* Checks that the certificate's key signed the list, and the data against the token of that name.
 */
VRPKI_API uint32_t VRPK_VerifyToken_ST(ApiContext** handle, const uint8_t* cert,
                                       uint32_t certLength, const uint8_t* signedList,
                                       uint32_t signedListLength, const uint8_t* data,
                                       uint32_t dataLength, const char* name);

/*
 * The same for each file of a list of paths separated by ','. A file's token is named as what
 * follows the last '\' of its path; on Linux, the last '\' or '/'. Every token's name must occur
 * somewhere in the paths. Also the codes of VRPK_ReadFile.
 */
VRPKI_API uint32_t VRPK_VerifyToken_Names_ST(ApiContext** handle, const uint8_t* cert,
                                             uint32_t certLength, const uint8_t* signedList,
                                             uint32_t signedListLength, const char* paths);

#endif
