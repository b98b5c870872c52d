/*
 * Whether an identity number is that of a certificate's holder. See context.h for what all core
 * functions share. Neither function writes to an input.
 *
 * The certificate's subjectAltName holds a virtual ID: a hash over the number and the random value
 * R in the holder's private key (keys.h). A match says nothing about the certificate itself, which
 * the caller verifies as well.
 *
 * The number has at most 29 characters. Both functions return VRPK_E_FAILED, and leave `matched` as
 * it was, when the subjectAltName holds no identity data.
 */
#ifndef VRPKI_IDENTITY_H
#define VRPKI_IDENTITY_H

#include <vrpki/context.h>

/* The message ends in "[0]", or in a negative number when no comparison could be made. */
enum { VRPK_E_IDENTITY_MISMATCH = 50000001 };

/*
 * Takes the subjectAltName as VRPK_GetSubjectAltNameFromCert hands it out. Sets matched to 1 and
 * returns 0, or sets it to 0 and returns VRPK_E_IDENTITY_MISMATCH. Needs no context.
 */
VRPKI_API uint32_t VRPK_VerifyRandomVid(ApiContext** handle, const char* identityNumber,
                                        const uint8_t* random, uint32_t randomLength,
                                        const uint8_t* subjectAltName,
                                        uint32_t subjectAltNameLength, uint8_t* matched);

/*
 * Takes R from the last VRPK_DividePrivateKey and the subjectAltName from the last
 * VRPK_DivideCertificate; VRPK_E_FAILED while either is missing.
 * A MISMATCH ALSO RETURNS 0: only matched, 1 or 0, tells the outcome.
 */
VRPKI_API uint32_t VRPK_VerifyVirtualID(ApiContext** handle, const char* identityNumber,
                                        uint8_t* matched);

#endif
