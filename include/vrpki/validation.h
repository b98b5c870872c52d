/*
 * Certificate validation: validity periods, revocation, CA bundles and the five chain verifiers.
 * docs/validation.md says which verifier to choose and shows a working Certinfo.conf.
 *
 * Only 0 means that a certificate can be trusted. Certificates and CRLs are DER, their times must
 * be UTCTime, and their signatures RSA-1024 or RSA-2048 with SHA-1 or SHA-256. The present moment
 * is the machine's clock, whatever its zone; messages show it as Korean time. A function that reads
 * a certificate's names or extensions may also fail with a code of <vrpki/certificate.h>.
 */
#ifndef VRPKI_VALIDATION_H
#define VRPKI_VALIDATION_H

#include <vrpki/context.h>

enum {
    VRPK_E_CERT_EXPIRED = 0x1000005C,
    VRPK_E_CERT_NOT_YET_VALID = 0x1000005D,
    VRPK_E_CRL_EXPIRED = 0x1000005E,
    VRPK_E_CRL_NOT_YET_VALID = 0x1000005F,

    /*
     * Revoked, by reason; the message holds the reason in brackets, then the date. The first code
     * also stands for a CRL that could not be used: the message then says "(UNSPECIFIED)", in
     * capitals, and the brackets hold a negative code of the CRL check.
     */
    VRPK_E_REVOKED = 0x1100006,
    VRPK_E_REVOKED_KEY_COMPROMISE = 0x1100007,
    VRPK_E_REVOKED_CA_COMPROMISE = 0x1100008,
    VRPK_E_REVOKED_AFFILIATION_CHANGED = 0x1100009,
    VRPK_E_REVOKED_SUPERSEDED = 0x10000037,
    VRPK_E_REVOKED_CESSATION_OF_OPERATION = 0x110000B,
    VRPK_E_REVOKED_CERTIFICATE_HOLD = 0x10000050,
    VRPK_E_REVOKED_REMOVE_FROM_CRL = 0x110000D,
    VRPK_E_REVOKED_PRIVILEGE_WITHDRAWN = 0x110000E,
    VRPK_E_REVOKED_AA_COMPROMISE = 0x110000F,

    VRPK_E_FTP_DISTRIBUTION_POINT = 0x1100018,
    VRPK_E_EMPTY_BUNDLE = 0x1100025,     /* no message is recorded */
    VRPK_E_CHAIN = 0x1200001,            /* a link is at fault; the detail says how */
    VRPK_E_CA_CONFIGURATION = 0x1500008, /* Certinfo.conf or a file that it names is unusable */
    VRPK_E_CRL_DOWNLOAD = 0x1500009
};

/* Negative codes, as the functions return them. */
#define VRPK_E_BAD_LOCATION ((uint32_t)-1) /* a location without "://" */
#define VRPK_E_CA_REFUSED ((uint32_t)-1)   /* a download that cannot be CA 1 */
#define VRPK_E_NO_BUNDLE ((uint32_t)-6)    /* the directory gave no CA certificate */

/* Validity periods and revocation */

enum { VRPK_PERIOD_OF_CERT = 0, VRPK_PERIOD_OF_CRL = 1 /* or any other value */ };

/*
 * Tells whether the present moment lies in a certificate's validity or between a CRL's two updates,
 * both ends included. It checks no signature.
 * Fails with one of the four period codes, or with 0x1100003 when the times cannot be read, as for
 * a CRL without nextUpdate.
 */
VRPKI_API uint32_t VRPK_ChkCertValidity(ApiContext** handle, const uint8_t* der, uint32_t length,
                                        uint32_t periodOf);

/*
 * Reads YYYYMMDDhhmmss as the machine's local time and stores the seconds since 1970.
 * Returns 0, or -1 for NULL or a text of another length, and then stores nothing.
 */
VRPKI_API int32_t VRPK_StrTime2Timet(const char* text, int64_t* seconds);

/*
 * Looks a certificate's serial number up in a CRL, WITHOUT checking whose CRL it is, its dates, or
 * whether it covers the certificate: a delta CRL, or one whose issuingDistributionPoint limits it
 * to some certificates or reasons, does not list every revoked certificate. So 0 does not mean
 * "not revoked"; the verifiers tell that. Returns 0 when it is not listed or crlLength is not
 * positive. Otherwise it stores the entry's CRLReason, or -1 for an unspecified one, and returns
 * the same value; an untouched *reason tells a failure, such as 0x1100003 for a certificate or CRL
 * that does not decode, from a reason.
 */
VRPKI_API int32_t VRPK_GetCRLReasonCode(ApiContext** handle, const uint8_t* cert,
                                        uint32_t certLength, const uint8_t* crl, int32_t crlLength,
                                        int32_t* reason);

/* Locations. The library has no LDAP client: whatever it asks of a directory comes back empty. */

/*
 * Splits a URL, bare or after "FULLNAME=" as the distribution-point getters give it.
 *   ldap://host[:port][/dn][?...]  gives the host, the port (389 by default) and the DN, if any.
 *   http://...                     gives the whole URL as the host.
 *   another scheme                 gives an empty host.
 * A host that holds "LatestCRL" but not ".crl" gains ".crl". What a URL does not give stays as the
 * caller set it. Fails with VRPK_E_BAD_LOCATION, which is recorded as code 0.
 */
VRPKI_API uint32_t VRPK_GetLDAPInfo(ApiContext** handle, const char* location, char** host,
                                    uint32_t* port, char** dn);

enum {
    VRPK_DIRECTORY_USER_CERT = 2,
    VRPK_DIRECTORY_CA_CERT = 3,
    VRPK_DIRECTORY_CRL = 4,
    VRPK_DIRECTORY_ARL = 5
};

/*
 * The first asks a directory entry for an attribute, the second for the CRL at a certificate's
 * distribution point. As nothing comes, both return 0 and leave their outputs untouched.
 */
VRPKI_API uint32_t VRPK_GetCertFromLDAP(ApiContext** handle, const char* host, uint32_t port,
                                        const char* dn, int32_t attribute, uint8_t** value,
                                        uint32_t* valueLength);
VRPKI_API uint32_t VRPK_GetCRLFromLDAPWithCert(ApiContext** handle, const uint8_t* cert,
                                               uint32_t certLength, uint8_t** crl,
                                               uint32_t* crlLength);

/* Bundles. A bundle ("CaPubs") is a DER SEQUENCE of CA certificates, issuing CA first, root last.
 */

/* Stores the number of certificates before the first damage. 0 gives VRPK_E_EMPTY_BUNDLE. */
VRPKI_API uint32_t GetCACertCountFromCaPubs(ApiContext** handle, const uint8_t* bundle,
                                            uint32_t bundleLength, uint32_t* count);

/* An index out of range gives the nearest certificate, and an empty bundle an empty output. */
VRPKI_API uint32_t GetCACertFromCaPubs(ApiContext** handle, const uint8_t* bundle,
                                       uint32_t bundleLength, int32_t index, uint8_t** cert,
                                       uint32_t* certLength);

/*
 * Bundles the files that Certinfo.conf lists for the certificate's issuer, and stores CERTDEPTH.
 * Despite its name it downloads nothing. Fails with the codes of VRPK_GetConfFileInfo and
 * VRPK_ReadFile, or with VRPK_E_INVALID_PARAMETER unless CERTDEPTH is a number from 0 to 6.
 */
VRPKI_API uint32_t VRPK_GetCaPubsFromHTTPWithCert(ApiContext** handle, const uint8_t* cert,
                                                  uint32_t certLength, uint8_t** bundle,
                                                  uint32_t* bundleLength, int32_t* depth);

enum { VRPK_MAX_CA_ENTRIES = 6, VRPK_CA_TEXT_SIZE = 1024 };

/* One CA of a table that starts with the issuing CA. */
typedef struct CaConfEntry {
    int32_t depth; /* the number of entries, the same in each */
    char dn[VRPK_CA_TEXT_SIZE];
    char url[VRPK_CA_TEXT_SIZE];
    char path[VRPK_CA_TEXT_SIZE];
} CaConfEntry;

/*
 * Bundles the table's files, up to the first self-issued certificate, into CAPUBS/<name>.cpb below
 * the base directory. When the first file is missing and the second entry's file is on disk, the
 * first is downloaded from its URL, and kept and used only if it is what the issuing CA of a
 * section always is: a CA certificate (basicConstraints cA or keyUsage keyCertSign shows it, and
 * neither denies it, fails to decode or appears twice), in date, not self-issued, signed by the
 * second, and whose subject DN up to its first ',' is the name. So a root never comes from the
 * network: with a single entry, a missing file is not downloaded. Fails with VRPK_E_CA_REFUSED,
 * keeping nothing, when the first file is missing and there is no second entry or the download is
 * not such a certificate; with the codes of VRPK_HPPTDownloadFile, VRPK_ReadFile and
 * VRPK_WriteFile; or with 145 for a name that holds '/' or '\'. reserved is ignored.
 */
VRPKI_API uint32_t VRPK_MakeCaPubsV(ApiContext** handle, const CaConfEntry* table,
                                    uint32_t reserved, const char* name);

/*
 * Both collect a bundle from a directory, the first starting at a certificate's issuer, the second
 * at a DN and into CAPUBS/<dn>.cpb. As nothing comes, both fail with VRPK_E_NO_BUNDLE.
 */
VRPKI_API uint32_t VRPK_GetCaPubsFromLDAPWithCert(ApiContext** handle, const uint8_t* cert,
                                                  uint32_t certLength, uint8_t** bundle,
                                                  uint32_t* bundleLength);
VRPKI_API uint32_t VRPK_MakeCaPubs(ApiContext** handle, const char* host, uint32_t port,
                                   const char* dn);

/*
 * Chain verification. Each verifier checks every certificate against the next and the last against
 * itself, in a chain of at most six; a longer one gives VRPK_E_INVALID_PARAMETER, and so does a
 * certificate without a CRL distribution point in all but VRCK_VerifyCertificateCrl.
 * The mode says what follows the chain.
 */
enum {
    VRCK_MODE_CHAIN_ONLY = -1,
    VRCK_MODE_VALIDITY = 0, /* the first certificate's period once more; no CRL */
    VRCK_MODE_CRL = 1,      /* the first certificate against its CRL */
    VRCK_MODE_ARL = 4       /* a CA against its issuer's list; see each function */
};

/*
 * Takes the CA certificates from the files that Certinfo.conf lists, and for any mode above 0
 * downloads the CRL of the distribution point. It keeps nothing. A certificate with a policy of the
 * government PKI (1.2.410.100001) is held to the validity and the signature of each link alone.
 * Fails with a period or revocation code, VRPK_E_CHAIN, VRPK_E_CA_CONFIGURATION (also for a
 * section whose CERTDEPTH is 0), VRPK_E_CRL_DOWNLOAD, VRPK_E_FTP_DISTRIBUTION_POINT, or
 * VRPK_E_NO_BUNDLE for an LDAP distribution point.
 */
VRPKI_API uint32_t VRCK_VerifyCertificate(ApiContext** handle, const uint8_t* cert,
                                          int32_t certLength, int32_t mode);

/*
 * Also works from Certinfo.conf, but takes certificates of any version and key usage, and keeps the
 * bundle (see VRPK_MakeCaPubsV) and, for any mode above 0, the CRL (USER_CRL_PATH) in files. Each
 * is made afresh, once in a call, when it is missing or of no use: a cached CRL is of no use out
 * of date, forged, for another distribution point that it names, with an issuingDistributionPoint
 * that cannot be read whole (a field twice, out of order or unknown), or when it does not cover the
 * certificate (a delta or indirect CRL, one of some reasons or of another kind of certificate, or
 * one with a critical extension that the library does not understand). A CRL of users' or of CAs'
 * certificates alone covers none whose basicConstraints or keyUsage does not decode or appears
 * twice, since that might say either. A missing file of CA 1 is downloaded only as VRPK_MakeCaPubsV
 * says, with the section as the name: only a CA file on disk can vouch for it, so the root's file
 * must be there, and a download that is refused is asked for again at the next call. VRCK_MODE_ARL
 * goes on to ask a directory, and so ends with VRPK_E_REVOKED.
 * Fails with a period or revocation code, VRPK_E_CHAIN, VRPK_E_EMPTY_BUNDLE, or the codes of
 * VRPK_GetConfFileInfo, VRPK_MakeCaPubsV and VRPK_WriteFile; a CRL that cannot be downloaded gives
 * the code of VRPK_HPPTDownloadFile, with the URL in the message.
 */
VRPKI_API uint32_t VRCK_VerifyCertificateV(ApiContext** handle, const uint8_t* cert,
                                           int32_t certLength, int32_t mode);

/*
 * Verifies the chain given, user first, with neither files nor network. THE CALLER MUST ALREADY
 * TRUST THE LAST CERTIFICATE: any self-signed one passes. certLengths ends with a 0.
 *
 * VRCK_MODE_CRL checks the first certificate against crls[0], VRCK_MODE_ARL the second instead; any
 * other mode checks no list and reads neither the CRL arrays nor revocationDate. For a certificate
 * that is listed, *revocationDate receives "YYYY.MM.DD hh:mm:ss" in Korean time although the call
 * fails, unless revocationDate is NULL; otherwise it is untouched. reserved is ignored.
 * Fails with a period or revocation code or VRPK_E_CHAIN; with VRPK_E_INVALID_PARAMETER for a NULL
 * certificate before the 0 and, in those two modes, without crls[0] or a certificate above the one
 * looked up.
 */
VRPKI_API uint32_t VRCK_VerifyCertificateCrl(ApiContext** handle, const uint8_t* const* certs,
                                             const uint32_t* certLengths,
                                             const uint8_t* const* crls, const uint32_t* crlLengths,
                                             const void* reserved, int32_t mode,
                                             char** revocationDate);

/*
 * Verifies a certificate under a bundle of exactly its CA and the root. THE CALLER MUST ALREADY
 * TRUST THAT ROOT. A link at fault gives its own negative code, from -60101 to -60113, without a
 * message. VRCK_MODE_CRL and VRCK_MODE_ARL ask a directory for their list, and so fail.
 */
VRPKI_API uint32_t VRCK_VerifyCertificateWithCapubs(ApiContext** handle, const uint8_t* cert,
                                                    int32_t certLength, int32_t mode,
                                                    const uint8_t* bundle, uint32_t bundleLength);

/* The same with the bundle from a directory; so it fails with VRPK_E_NO_BUNDLE. */
VRPKI_API uint32_t VRCK_VerifyCertificate2(ApiContext** handle, const uint8_t* cert,
                                           int32_t certLength, int32_t mode);

#endif
