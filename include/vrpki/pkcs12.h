/*
 * Export to and import from PKCS #12. See context.h for what all core functions share. Neither
 * function needs a context or writes to an input.
 *
 * One password, of 1 to 63 bytes, serves the PFX and the keys, which outside the PFX are encrypted
 * as in keys.h. Other programs agree on the password only if it is ASCII. Certificates are DER, and
 * caCerts is one DER SEQUENCE of certificates. The PFX has the algorithms of "openssl pkcs12
 * -legacy": Triple DES for the keys, RC2-40 for the certificates and a MAC with SHA-1.
 */
#ifndef VRPKI_PKCS12_H
#define VRPKI_PKCS12_H

#include <vrpki/context.h>

/* The message ends in the cause, as in "(E_LIB_CtPFX_HMAC_Verify_Failed[-60524])". */
enum {
    VRPK_E_MAKE_PFX = 0x1800001, /* a key does not open or is not its certificate's, caCerts is
                                    not two certificates, or an item would not read back in its
                                    place */
    VRPK_E_PARSE_PFX = 0x1800002 /* a wrong password, damage, or another algorithm or layout */
};

/*
 * Hands out a PFX, in which each key stands beside the certificate given with it. The
 * key-management pair or its key alone, and caCerts (the root's and the CA's certificate in either
 * order), may be NULL. VRPK_E_MAKE_PFX, also for a key whose RSA modulus or public exponent is not
 * that of the certificate given with it, as for a key-management key without its certificate:
 * "(E_LIB_CtPFX_PrivateKey_Does_Not_Match_Certificate[-60534])".
 *
 * VRPK_ParsePFX places certificates by key usage, so a PFX is made only if it gives back each item
 * in the place given for it; a key-management pair alone may stand in the signing place, and comes
 * back in its own. Else VRPK_E_MAKE_PFX with
 * "(E_LIB_CtPFX_Certificate_or_Key_Out_Of_Its_Place[-60535])": for one certificate in both places,
 * two signing or two key-management certificates, the pairs in each other's places, a CA's
 * certificate (for neither signing nor key management) in the place of a pair, and caCerts that
 * are not a self-issued root and a CA's certificate.
 */
VRPKI_API uint32_t VRPK_MakePFX(ApiContext** handle, const char* password, const uint8_t* signCert,
                                uint32_t signCertLength, const uint8_t* signKey,
                                uint32_t signKeyLength, const uint8_t* kmCert,
                                uint32_t kmCertLength, const uint8_t* kmKey, uint32_t kmKeyLength,
                                const uint8_t* caCerts, uint32_t caCertsLength, uint8_t** pfx,
                                uint32_t* pfxLength);

/*
 * Hands out what the PFX holds: certificates sorted by their key usage, each key beside the
 * certificate of its public key and under pbeWithSHA1AndSEED-CBC (also one that the PFX holds in
 * the clear, beside certificates that are not encrypted either), and caCerts with the root first.
 * The signing pair is always handed out, if need be with length 0; any other output that the PFX
 * lacks is left as it was. A PFX without a MAC is accepted. VRPK_E_PARSE_PFX, also for a key
 * without its certificate in the PFX.
 */
VRPKI_API uint32_t VRPK_ParsePFX(ApiContext** handle, const char* password, const uint8_t* pfx,
                                 uint32_t pfxLength, uint8_t** signCert, uint32_t* signCertLength,
                                 uint8_t** signKey, uint32_t* signKeyLength, uint8_t** kmCert,
                                 uint32_t* kmCertLength, uint8_t** kmKey, uint32_t* kmKeyLength,
                                 uint8_t** caCerts, uint32_t* caCertsLength);

#endif
