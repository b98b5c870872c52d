/*
 * PKCS#7 in one call: signing, verifying, envelopes and signed token lists. The rules and the codes
 * are those of the core functions in vrpki/pkcs7.h; see also common.h. So each function that signs
 * with a key refuses one that is not its certificate's with VRPK_E_KEY_NOT_OF_CERTIFICATE, also
 * when a user's signCert.der was renewed beside the old signPri.key.
 *
 * The end of a name tells what the function takes:
 *
 *   (nothing)       a user's folder, whose certificate and encrypted key it reads
 *   WithCert        a plain PKCS#8 PrivateKeyInfo and its certificate
 *   WithCertST      a certificate and a signature made elsewhere, as VRPK_SignDataFromCert_ST does
 *   ConfPath, Conf  a base directory, in a buffer of confPathLength + 1 bytes; a NUL is written at
 *                   confPath[confPathLength] unless one is there. NULL means the default.
 *   Ex              a hashOption: above 1 SHA-256, else SHA-1. It counts only if the certificate
 *                   was itself signed with something other than RSA and SHA-1, SHA-256 or MD5.
 *
 * After any failure but a NULL argument, all except VRGetSignedData and VREncEnvelopedData have
 * released what their output pointers held.
 */
#ifndef VRPKI_CONVENIENCE_PKCS7_H
#define VRPKI_CONVENIENCE_PKCS7_H

#include <vrpki/convenience/common.h>
#include <vrpki/convenience/user.h>

/* Each makes a SignedData with the content inside. */
VRPKI_API int32_t VRGetSignedData(const NpkiUserInfo* user, const uint8_t* content,
                                  uint32_t contentLength, uint8_t** signedData,
                                  uint32_t* signedDataLength);
VRPKI_API int32_t VRGetSignedDataWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                          const uint8_t* cert, uint32_t certLength,
                                          const uint8_t* content, uint32_t contentLength,
                                          uint8_t** signedData, uint32_t* signedDataLength);
VRPKI_API int32_t VRGetSignedDataWithCertEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                            const uint8_t* cert, uint32_t certLength,
                                            const uint8_t* content, uint32_t contentLength,
                                            uint8_t** signedData, uint32_t* signedDataLength,
                                            int32_t hashOption);
VRPKI_API int32_t VRGetSignedDataWithCertConfPath(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                  const uint8_t* cert, uint32_t certLength,
                                                  const uint8_t* content, uint32_t contentLength,
                                                  uint8_t** signedData, uint32_t* signedDataLength,
                                                  char* confPath, uint32_t confPathLength);
VRPKI_API int32_t VRGetSignedDataWithCertConfPathEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                    const uint8_t* cert, uint32_t certLength,
                                                    const uint8_t* content, uint32_t contentLength,
                                                    uint8_t** signedData,
                                                    uint32_t* signedDataLength, char* confPath,
                                                    uint32_t confPathLength, int32_t hashOption);
VRPKI_API int32_t VRGetSignedDataWithCertSTEx(const uint8_t* cert, uint32_t certLength,
                                              const uint8_t* signature, uint32_t signatureLength,
                                              const uint8_t* content, uint32_t contentLength,
                                              uint8_t** signedData, uint32_t* signedDataLength,
                                              int32_t hashOption);

/* Each makes a SignedData without the content. */
VRPKI_API int32_t VRGetSignedDataNoContent(const NpkiUserInfo* user, const uint8_t* content,
                                           uint32_t contentLength, uint8_t** signedData,
                                           uint32_t* signedDataLength);
VRPKI_API int32_t VRGetSignedDataNoContentWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                   const uint8_t* cert, uint32_t certLength,
                                                   const uint8_t* content, uint32_t contentLength,
                                                   uint8_t** signedData,
                                                   uint32_t* signedDataLength);
VRPKI_API int32_t VRGetSignedDataNoContentWithCertEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                     const uint8_t* cert, uint32_t certLength,
                                                     const uint8_t* content, uint32_t contentLength,
                                                     uint8_t** signedData,
                                                     uint32_t* signedDataLength,
                                                     int32_t hashOption);
VRPKI_API int32_t VRGetSignedDataNoContentWithCertConfPath(
    const uint8_t* keyInfo, uint32_t keyInfoLength, const uint8_t* cert, uint32_t certLength,
    const uint8_t* content, uint32_t contentLength, uint8_t** signedData,
    uint32_t* signedDataLength, char* confPath, uint32_t confPathLength);
VRPKI_API int32_t VRGetSignedDataNoContentWithCertConfPathEx(
    const uint8_t* keyInfo, uint32_t keyInfoLength, const uint8_t* cert, uint32_t certLength,
    const uint8_t* content, uint32_t contentLength, uint8_t** signedData,
    uint32_t* signedDataLength, char* confPath, uint32_t confPathLength, int32_t hashOption);
VRPKI_API int32_t VRGetSignedDataNoContentWithCertSTEx(
    const uint8_t* cert, uint32_t certLength, const uint8_t* signature, uint32_t signatureLength,
    const uint8_t* content, uint32_t contentLength, uint8_t** signedData,
    uint32_t* signedDataLength, int32_t hashOption);

/* Each adds a signer to an existing SignedData that carries its content. */
VRPKI_API int32_t VRGetAddSignedData(const NpkiUserInfo* user, const uint8_t* existing,
                                     uint32_t existingLength, uint8_t** signedData,
                                     uint32_t* signedDataLength);
VRPKI_API int32_t VRGetAddSignedDataWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                             const uint8_t* cert, uint32_t certLength,
                                             const uint8_t* existing, uint32_t existingLength,
                                             uint8_t** signedData, uint32_t* signedDataLength);
VRPKI_API int32_t VRGetAddSignedDataWithCertEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                               const uint8_t* cert, uint32_t certLength,
                                               const uint8_t* existing, uint32_t existingLength,
                                               uint8_t** signedData, uint32_t* signedDataLength,
                                               int32_t hashOption);
VRPKI_API int32_t VRGetAddSignedDataWithCertConfPath(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                     const uint8_t* cert, uint32_t certLength,
                                                     const uint8_t* existing,
                                                     uint32_t existingLength, uint8_t** signedData,
                                                     uint32_t* signedDataLength, char* confPath,
                                                     uint32_t confPathLength);
VRPKI_API int32_t VRGetAddSignedDataWithCertConfPathEx(
    const uint8_t* keyInfo, uint32_t keyInfoLength, const uint8_t* cert, uint32_t certLength,
    const uint8_t* existing, uint32_t existingLength, uint8_t** signedData,
    uint32_t* signedDataLength, char* confPath, uint32_t confPathLength, int32_t hashOption);

/*
 * Both check every signature, and hand out the content and the first signer's certificate. Whether
 * that certificate is valid, trusted and not revoked is for the caller to check.
 */
VRPKI_API int32_t VRVerifySignedData(const uint8_t* signedData, uint32_t signedDataLength,
                                     uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                                     uint32_t* certLength);
VRPKI_API int32_t VRVerifySignedDataConf(const uint8_t* signedData, uint32_t signedDataLength,
                                         uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                                         uint32_t* certLength, char* confPath,
                                         uint32_t confPathLength);

/* The same for a signature of the caller's content. */
VRPKI_API int32_t VRVerifySignedDataNoContent(const uint8_t* signedData, uint32_t signedDataLength,
                                              const uint8_t* content, uint32_t contentLength,
                                              uint8_t** cert, uint32_t* certLength);
VRPKI_API int32_t VRVerifySignedDataNoContentConf(const uint8_t* signedData,
                                                  uint32_t signedDataLength, const uint8_t* content,
                                                  uint32_t contentLength, uint8_t** cert,
                                                  uint32_t* certLength, char* confPath,
                                                  uint32_t confPathLength);

/*
 * As VRVerifySignedData, but the certificate is the one at that index in the order of
 * VRPK_GetSignedDataCertificate, or the last: index 0 is the first signer's, and any other NEED NOT
 * BE A SIGNER'S. -1 for a negative index.
 */
VRPKI_API int32_t VRMultiVerifySignedData(const uint8_t* signedData, uint32_t signedDataLength,
                                          uint8_t** content, uint32_t* contentLength,
                                          uint8_t** cert, uint32_t* certLength, int32_t index);
VRPKI_API int32_t VRMultiVerifySignedDataConf(const uint8_t* signedData, uint32_t signedDataLength,
                                              uint8_t** content, uint32_t* contentLength,
                                              uint8_t** cert, uint32_t* certLength, int32_t index,
                                              char* confPath, uint32_t confPathLength);

/*
 * The number of certificates in the last message that one of the two functions above verified, in
 * the whole process; 0 before the first.
 */
VRPKI_API uint32_t VRGetSignerCnt(void);

/* Encrypts the content for the holder of the certificate. */
VRPKI_API int32_t VREncEnvelopedDataWithCert(const uint8_t* cert, uint32_t certLength,
                                             const uint8_t* content, uint32_t contentLength,
                                             uint8_t** envelope, uint32_t* envelopeLength);

/*
 * The same for the certificate that a CA's directory holds for the name; reserved is ignored. For a
 * name of no known CA it returns -1 and leaves the last error alone. The library has no directory
 * client, so any other name ends in VRPK_E_INVALID_PARAMETER.
 */
VRPKI_API int32_t VREncEnvelopedData(const char* recipientDn, const void* reserved,
                                     const uint8_t* content, uint32_t contentLength,
                                     uint8_t** envelope, uint32_t* envelopeLength);

/* Both open an envelope; the first with the key-management pair of the user's folder. */
VRPKI_API int32_t VRDecEnvelopedData(const NpkiUserInfo* user, const uint8_t* envelope,
                                     uint32_t envelopeLength, uint8_t** content,
                                     uint32_t* contentLength);
VRPKI_API int32_t VRDecEnvelopedDataWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                             const uint8_t* cert, uint32_t certLength,
                                             const uint8_t* envelope, uint32_t envelopeLength,
                                             uint8_t** content, uint32_t* contentLength);

/* Checks files against a signed token list, as VRPK_VerifyToken_Names_ST does. */
VRPKI_API int32_t VRVerifyTokenNamesST(const uint8_t* cert, uint32_t certLength,
                                       const uint8_t* signedList, uint32_t signedListLength,
                                       const char* paths);

#endif
