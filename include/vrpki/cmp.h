/*
 * Issuing, renewing and revoking certificates at a CA, with CMP (RFC 2510) over TCP.
 *
 * Each call opens one connection, blocks without a time-out, and closes it. Of the port, the low
 * 16 bits are used. The password ends at its NUL; passwordLength is not read.
 *
 * THE EXCHANGE IS NOT ENCRYPTED AND DOES NOT AUTHENTICATE THE CA. Verify a new certificate against
 * a root that you already trust, and never trust caPubs for having come with it.
 *
 * Many failures record no message, and leave an earlier one in the context. The text of a CA that
 * refuses becomes the message, cut to 960 bytes. It stays as the CA sent it, in UTF-8, except in
 * the answer to a renewal's certificate request, where it is converted to code page 949.
 */
#ifndef VRPKI_CMP_H
#define VRPKI_CMP_H

#include <vrpki/context.h>

enum {
    VRPK_E_CMP_UNKNOWN_HOST = -1,          /* issue: the host name does not resolve */
    VRPK_E_CMP_CONNECT = 0x4000001,        /* renewal, revocation: the CA cannot be reached */
    VRPK_E_CMP_GENM = 0x4000003,           /* the general message cannot be made */
    VRPK_E_CMP_SEND = 0x4000004,           /* a request cannot be sent, or is too long to */
    VRPK_E_CMP_RECEIVE = 0x4000005,        /* no whole reply of at most 10,240 bytes came */
    VRPK_E_CMP_GENP = 0x4000006,           /* the general response is a refusal or unsound */
    VRPK_E_CMP_CA_PARAMETERS = 0x4000007,  /* issue: the CA sent no parameters */
    VRPK_E_CMP_IR = 0x4000008,             /* issue: the request cannot be made */
    VRPK_E_CMP_IP = 0x4000009,             /* issue: the response is a refusal or unsound */
    VRPK_E_CMP_KEY_ENCRYPTION = 0x400000a, /* a new key cannot be encrypted */
    VRPK_E_CMP_CONF = 0x400000b,           /* the confirmation cannot be made */
    VRPK_E_CMP_PASSWORD = 0x400000c,       /* the password does not open the key to a keyInfo */
    VRPK_E_CMP_KEY_DECODING = 0x400000d,   /* not returned: the case is VRPK_E_CMP_PASSWORD */
    VRPK_E_CMP_KUR = 0x400000e,            /* renewal: the request cannot be made */
    VRPK_E_CMP_KUP = 0x400000f,            /* renewal: the response is a refusal or unsound */
    VRPK_E_CMP_RR = 0x4000010,             /* revocation: the request cannot be made */
    VRPK_E_CMP_RP = 0x4000011              /* revocation: the response is a refusal or unsound */
};

/* How new keys are encrypted under the password. Any other value counts as the first. */
enum ApiCmpKeyAlgorithm {
    VRPK_CMP_KEY_NPKI_SEED = 1,
    VRPK_CMP_KEY_PBES2_TRIPLE_DES = 2,
    VRPK_CMP_KEY_PBES2_SEED = 3 /* a renewal takes it for VRPK_CMP_KEY_NPKI_SEED */
};

/* Any other value counts as VRPK_REVOKE_SUPERSEDED. */
enum ApiRevocationReason {
    VRPK_REVOKE_KEY_COMPROMISE = 1,
    VRPK_REVOKE_CA_COMPROMISE = 2,
    VRPK_REVOKE_AFFILIATION_CHANGED = 3,
    VRPK_REVOKE_SUPERSEDED = 4,
    VRPK_REVOKE_CESSATION_OF_OPERATION = 5,
    VRPK_REVOKE_CERTIFICATE_HOLD = 6
};

/*
 * Makes a signing key pair and, if the CA asks for it, a key-management pair, and obtains their
 * certificates with the reference number and the one-time authorisation code that the CA gave the
 * user. The CA chooses RSA-1024 or RSA-2048.
 *
 * The outputs are DER: each certificate, each private key as an EncryptedPrivateKeyInfo that holds
 * the random value R, and the CA's certificates as one SEQUENCE. Where there is no key-management
 * certificate or key, its length is set to 0 and its pointer is left as it was.
 *
 * VRPK_E_INVALID_PARAMETER, before the code is spent, for a password that is empty or longer than
 * 100 bytes. When the CA cannot be reached, the system's error number negated.
 */
VRPKI_API uint32_t VRPK_IssueCertificate(
    ApiContext** handle, const char* host, uint32_t port, const char* referenceNumber,
    const char* authCode, const char* password, uint32_t passwordLength, int32_t keyAlgorithm,
    uint8_t** signCert, uint32_t* signCertLength, uint8_t** signKey, uint32_t* signKeyLength,
    uint8_t** kmCert, uint32_t* kmCertLength, uint8_t** kmKey, uint32_t* kmKeyLength,
    uint8_t** caPubs, uint32_t* caPubsLength);

/*
 * Obtains new pairs and certificates, as VRPK_IssueCertificate does, on the strength of the old
 * signing certificate and its encrypted key. The password opens the old key and protects the new.
 */
VRPKI_API uint32_t VRPK_RenewalCertificate(
    ApiContext** handle, const char* host, uint32_t port, const uint8_t* oldCert,
    uint32_t oldCertLength, const uint8_t* oldKey, uint32_t oldKeyLength, const char* password,
    uint32_t passwordLength, int32_t keyAlgorithm, uint8_t** signCert, uint32_t* signCertLength,
    uint8_t** signKey, uint32_t* signKeyLength, uint8_t** kmCert, uint32_t* kmCertLength,
    uint8_t** kmKey, uint32_t* kmKeyLength, uint8_t** caPubs, uint32_t* caPubsLength);

/*
 * Has the CA revoke a signing certificate, on the strength of its encrypted key, and with it the
 * key-management certificate unless that is NULL or empty. VRPK_E_CMP_RP unless the CA grants
 * both, even if it grants one. Where it grants the signing certificate's revocation but not the
 * other's, or says nothing of the other, the message is
 * "revocation Error(signCert revoked, kmCert not granted)": the signing certificate is revoked.
 * The request is signed with the hash that signed the certificate; for a certificate signed with
 * neither SHA-1 nor SHA-2 it goes out without a signature, and the CA is left to refuse it.
 */
VRPKI_API uint32_t VRPK_RevokeCertificate(ApiContext** handle, const char* host, uint32_t port,
                                          const uint8_t* cert, uint32_t certLength,
                                          const uint8_t* key, uint32_t keyLength,
                                          const uint8_t* kmCert, uint32_t kmCertLength,
                                          const char* password, uint32_t passwordLength,
                                          int32_t reason);

#endif
