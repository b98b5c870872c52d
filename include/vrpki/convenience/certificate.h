/*
 * Reading and verifying a certificate in one call. Certificates and CRLs are DER.
 *
 * Unless its description says otherwise, a function that fails leaves the caller's outputs alone.
 */
#ifndef VRPKI_CONVENIENCE_CERTIFICATE_H
#define VRPKI_CONVENIENCE_CERTIFICATE_H

#include <vrpki/convenience/common.h>

enum { VR_E_POLICY_NOT_ALLOWED = 0x51000002 };

/* ---- Reading ---- */

/*
 * A certificate as texts, in the forms of <vrpki/certificate.h>; bytes are in lower-case hex. What
 * is too long for its field is cut after a whole character, byte or identifier.
 */
typedef struct CertInfo {
    char szVersion[30]; /* "V1", "V2" or "V3" */
    char szSerial[50];
    char szSignatureAlgId[30];
    char szIssuer[512];
    char szSubject[512];
    char szSubjectPublicKeyAlgId[64];
    char szFrom[64]; /* "YYYY.MM.DD hh:mm:ss" in Korean time */
    char szTo[64];
    char szSignature[513];
    char szSubjectAltName[512]; /* the DER of the GeneralNames */
    char szIssuerAltName[512];
    char szKeyUsage[300];
    char szExtKeyUsage[300];
    char szPolicy[300];     /* the identifiers of all policies, joined by '|' */
    char szCertpolicy[300]; /* the same */
    char szCertpolicyCPSuri[500];
    char szCertpolicyExplicitText[1024];
    char szPolicyMapping[64]; /* never filled */
    char szBasicConstraint[100];
    char szPolicyConstraint[100];
    char szDistributionPoints[512];
    char szAuthorityKeyId[100];
    char szAuthorityCertIssuer[300];
    char szAuthorityCertSerialNumber[300];
    char szSubjectKeyId[100];
    char szPublicKey[4096];
    char szAuthorityInfoAccess[517];
    char szPolicyIDs[100]; /* of several policies, all but the first */
} CertInfo;

/*
 * Fills a record that the caller has zeroed; a field without a value is not written. It also writes
 * the user notice to standard output, as a trace.
 *
 * A basic field or subjectAltName that cannot be read fails the call with its getter's code. So do
 * the key usage, policies, basic constraints and distribution points, unless the certificate is
 * self-issued. The fields written by then stay. Any other unreadable extension is left out.
 */
VRPKI_API int32_t VRGetCertInfo(const uint8_t* cert, uint32_t certLength, CertInfo* info);

enum {
    VR_CERT_SIGNING = 0,       /* any other certificate */
    VR_CERT_KEY_MANAGEMENT = 1 /* its key usage is keyEncipherment alone */
};

/* Reads the certificate with VRGetCertInfo, and fails where that does. */
VRPKI_API int32_t VRGetCertType(const uint8_t* cert, uint32_t certLength, uint32_t* type);

/*
 * As the core getters that end in FromCert, and with their codes, also for NULL: a name, and the
 * validity as YYMMDDhhmmss in Korean time. These three leave the last error alone.
 */
VRPKI_API int32_t VRGetCertSubjectDN(const uint8_t* cert, uint32_t certLength, char** dn);
VRPKI_API int32_t VRGetCertIssuerDN(const uint8_t* cert, uint32_t certLength, char** dn);
VRPKI_API int32_t VRGetCertValidity(const uint8_t* cert, uint32_t certLength, char** notBefore,
                                    char** notAfter);

enum { VR_LDAP_USER_CERT = 1, VR_LDAP_CA_CERT = 2, VR_LDAP_CRL = 3, VR_LDAP_ARL = 4 };

/*
 * Asks the directory of a CA for what kind names. The library has no LDAP client, so the output is
 * empty. VR_E_INPUT for a name that belongs to no known directory.
 */
VRPKI_API int32_t VRGetCertFromLdap(const char* caDn, int32_t kind, uint8_t** value,
                                    uint32_t* valueLength);

/* ---- Policies ---- */

/*
 * Succeeds when an item of a list joined by '|' begins with policy and does not go on with a digit
 * or a '.', or when the list is NULL or empty; otherwise VR_E_POLICY_NOT_ALLOWED. So "1.2.3 " and
 * "1.2.3\r\n" admit 1.2.3, and " 1.2.3", "1.2.34" and "1.2.3.4" do not. Of several policies, one of
 * them 1.2.410.200004.2.1, what follows the first '|' is compared.
 * EACH '|' OF THE LIST IS OVERWRITTEN WITH A NUL, so a list serves for one call.
 */
VRPKI_API int32_t VRVerifyOid(char* allowedPolicies, const char* policy);

/* Succeeds when the policies can be read. It verifies nothing else, and ignores confPath. */
VRPKI_API int32_t VRVerifyCertByOid(const uint8_t* cert, uint32_t certLength, const char* confPath);

/* ---- Chains. The modes and the codes are those of <vrpki/validation.h>. ---- */

/*
 * Checks the certificate's policies with VRVerifyOid, then its chain with the configuration in the
 * directory confPath, which must not be empty. Unless the list is empty, a certificate without
 * policies gives VR_E_POLICY_NOT_ALLOWED. The verifier is VRCK_VerifyCertificate or, for a
 * certificate without policies or with one below 2.16.840.1.113733, VRCK_VerifyCertificateV.
 * Each text's buffer holds its length + 1 bytes; a NUL is written there unless one is there.
 */
VRPKI_API int32_t VRVerifyCertificatesEx(const uint8_t* cert, uint32_t certLength, uint32_t mode,
                                         char* allowedPolicies, uint32_t allowedPoliciesLength,
                                         char* confPath, uint32_t confPathLength);

/*
 * VRCK_VerifyCertificate with VRCK_MODE_CRL. The configuration is that of the environment path;
 * confPath and the reserved arguments are ignored.
 */
VRPKI_API int32_t VRVerifyCertificates2(const uint8_t* cert, uint32_t certLength,
                                        const char* confPath);
VRPKI_API int32_t VRVerifyCertificatesCAs(const uint8_t* cert, uint32_t certLength,
                                          const void* reserved1, uint32_t reserved2,
                                          const void* reserved3, uint32_t reserved4,
                                          const char* confPath);

/* The same with VRCK_VerifyCertificate2, which asks a directory and so fails. */
VRPKI_API int32_t VRVerifyCertificatesWithCaPubs2(const uint8_t* cert, uint32_t certLength,
                                                  const char* confPath);

/*
 * VRCK_VerifyCertificateCrl: the chain given, user first, whose last certificate THE CALLER MUST
 * ALREADY TRUST. Each array of lengths ends with a 0; confPath is ignored. For a revoked
 * certificate the call fails and revocationDate, unless it is NULL, receives "YYYY.MM.DD hh:mm:ss".
 */
VRPKI_API int32_t VRVerifyCertificatesCrl(const uint8_t* const* certs, const uint32_t* certLengths,
                                          const uint8_t* const* crls, const uint32_t* crlLengths,
                                          const char* confPath, int32_t mode,
                                          char** revocationDate);

#endif
