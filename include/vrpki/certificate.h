/*
 * Reading the fields of an X.509 certificate.
 *
 * A getter reads the certificate that was loaded into the context. Its twin, whose name ends in
 * FromCert, reads the DER that it is given and needs no context.
 *
 * Every getter gives VRPK_E_DECODING when a part that it reads does not decode. With nothing
 * loaded it gives that code too, unless its description names another.
 */
#ifndef VRPKI_CERTIFICATE_H
#define VRPKI_CERTIFICATE_H

#include <vrpki/context.h>

enum {
    VRPK_E_FAILED = 1, /* comes without a message */
    VRPK_E_NO_CERTIFICATE = 0x1100001,
    VRPK_E_DECODING = 0x1100003,
    VRPK_E_DIRECTORY_STRING = 0x1100004,
    VRPK_E_DISPLAY_TEXT = 0x1100005,
    VRPK_E_KEY_USAGE = 0x1100010,
    VRPK_E_SUBJECT_ALT_NAME = 0x1100011,
    VRPK_E_AUTHORITY_KEY_IDENTIFIER = 0x1100012
};

/* ---- Loading ---- */

/*
 * Both replace the loaded certificate with a copy of a DER file or buffer, without looking at it.
 * A file that cannot be read gives the code of VRPK_ReadFile, and the earlier certificate stays.
 */
VRPKI_API uint32_t VRPK_SetCertificate(ApiContext** handle, const char* path);
VRPKI_API uint32_t VRPK_SetCertificateFromBuf(ApiContext** handle, const uint8_t* cert,
                                              uint32_t certLength);

/*
 * Takes the loaded certificate apart for VRPK_VerifyVirtualID; nothing of an earlier one remains.
 * VRPK_E_FAILED with nothing loaded, and at an extension of a type that NPKI certificates do not
 * carry; the extensions before that one are kept.
 */
VRPKI_API uint32_t VRPK_DivideCertificate(ApiContext** handle);

/* ---- Basic fields ---- */

/* As encoded: 0 for version 1, 2 for version 3. VRPK_E_NO_CERTIFICATE with nothing loaded. */
VRPKI_API uint32_t VRPK_GetCertVersion(ApiContext** handle, uint32_t* version);

/* Big-endian, with a leading zero byte if it has one. VRPK_E_NO_CERTIFICATE with nothing loaded. */
VRPKI_API uint32_t VRPK_GetCertSerial(ApiContext** handle, uint8_t** serial,
                                      uint32_t* serialLength);
VRPKI_API uint32_t VRPK_GetCertSerialFromCert(ApiContext** handle, const uint8_t* cert,
                                              uint32_t certLength, uint8_t** serial,
                                              uint32_t* serialLength);

/*
 * "SHA256WithRSAEncryption", "SHA1withRSAEncryption", "MD5withRSAEncryption",
 * "MD4WithRSAEncryption", "MD2withRSAEncryption", "rsaOAEPEncryptionSET", "RSAEncryption", or else
 * the dotted identifier. VRPK_E_FAILED for an empty identifier, VRPK_E_NO_CERTIFICATE with nothing
 * loaded.
 */
VRPKI_API uint32_t VRPK_GetCertSignatureAlgorithm(ApiContext** handle, char** algorithm);

VRPKI_API uint32_t VRPK_GetCertSignature(ApiContext** handle, uint8_t** signature,
                                         uint32_t* signatureLength);
VRPKI_API uint32_t VRPK_GetCertSignatureFromCert(ApiContext** handle, const uint8_t* cert,
                                                 uint32_t certLength, uint8_t** signature,
                                                 uint32_t* signatureLength);

/* The key's algorithm, named as above, and its bits: for RSA the DER of the RSAPublicKey. */
VRPKI_API uint32_t VRPK_GetCertPublicKeyInfo(ApiContext** handle, char** algorithm, uint8_t** key,
                                             uint32_t* keyLength);
VRPKI_API uint32_t VRPK_GetCertPublicKeyInfoFromCert(ApiContext** handle, const uint8_t* cert,
                                                     uint32_t certLength, char** algorithm,
                                                     uint8_t** key, uint32_t* keyLength);

/*
 * The validity of a certificate, or of a CRL, as YYMMDDhhmmss in Korean time. Only UTCTime is read,
 * so a time from 2050 on does not decode. VRPK_E_NO_CERTIFICATE with nothing loaded. A CRL without
 * nextUpdate fails with VRPK_E_DECODING too: no time is made up for it.
 */
VRPKI_API uint32_t VRPK_GetCertValidity(ApiContext** handle, char** notBefore, char** notAfter);
VRPKI_API uint32_t VRPK_GetCertValidityFromCert(ApiContext** handle, const uint8_t* cert,
                                                uint32_t certLength, char** notBefore,
                                                char** notAfter);
VRPKI_API uint32_t VRPK_GetCertValidityFromCertList(ApiContext** handle, const uint8_t* crl,
                                                    uint32_t crlLength, char** thisUpdate,
                                                    char** nextUpdate);

/* ---- Names ---- */

/*
 * A name as "cn=Example User,ou=RA,o=Example,c=KR": its last component first, nothing escaped.
 * Only c, o, ou, cn, e and dc are shown, and of a multi-valued component only the first attribute.
 * VRPK_E_DIRECTORY_STRING for a value shown that goes on after a NUL, or that is a BMPString or
 * another element that the decoder knows but no UTF8String, PrintableString, T61String or
 * IA5String. A string of a type that the decoder does not know at all (NumericString,
 * VisibleString, UniversalString and the like), in any attribute, shown or not, leaves the
 * certificate undecodable: VRPK_E_DECODING. With nothing loaded, the issuer's getter gives
 * VRPK_E_NO_CERTIFICATE.
 */
VRPKI_API uint32_t VRPK_GetCertIssuerDn(ApiContext** handle, char** dn);
VRPKI_API uint32_t VRPK_GetCertIssuerDnFromCert(ApiContext** handle, const uint8_t* cert,
                                                uint32_t certLength, char** dn);
VRPKI_API uint32_t VRPK_GetCertSubjectDn(ApiContext** handle, char** dn);
VRPKI_API uint32_t VRPK_GetCertSubjectDnFromCert(ApiContext** handle, const uint8_t* cert,
                                                 uint32_t certLength, char** dn);

/* The DER of the issuer's and of the subject's Name. */
VRPKI_API uint32_t VRPK_Get_CertIssuer_A(ApiContext** handle, const uint8_t* cert,
                                         uint32_t certLength, uint8_t** name, uint32_t* nameLength);
VRPKI_API uint32_t VRPK_GetCertSubjectDn_ST_FromCert(ApiContext** handle, const uint8_t* cert,
                                                     uint32_t certLength, uint8_t** name,
                                                     uint32_t* nameLength);

/*
 * The DER of the GeneralNames in subjectAltName and in issuerAltName; NULL and 0 for a certificate
 * without that extension, or without any. VRPK_E_FAILED with nothing loaded or a length of 0.
 */
VRPKI_API uint32_t VRPK_GetSubjectAltName(ApiContext** handle, uint8_t** names,
                                          uint32_t* namesLength);
VRPKI_API uint32_t VRPK_GetSubjectAltNameFromCert(ApiContext** handle, const uint8_t* cert,
                                                  uint32_t certLength, uint8_t** names,
                                                  uint32_t* namesLength);
VRPKI_API uint32_t VRPK_GetIssuerAltName(ApiContext** handle, uint8_t** names,
                                         uint32_t* namesLength);

/*
 * ---- Extensions ----
 *
 * Where the certificate lacks the extension, the result is 0, each output NULL and each length 0.
 * A certificate without any extensions gives VRPK_E_DECODING. Of two of a kind the first counts.
 */

/*
 * "digitalSignature,nonRepudiation", "keyCertSign,cRLSign" or "keyEncipherment", for exactly those
 * bits. The first function also knows "digitalSignature" and "digitalSignature,keyEncipherment",
 * and gives one blank for the rest; the second refuses all but the three with VRPK_E_KEY_USAGE.
 */
VRPKI_API uint32_t VRPK_GetCertKeyUsage(ApiContext** handle, char** usage);
VRPKI_API uint32_t VRPK_GetCertKeyUsageFromCert(ApiContext** handle, const uint8_t* cert,
                                                uint32_t certLength, char** usage);

/* The dotted identifier of the first purpose. */
VRPKI_API uint32_t VRPK_GetCertExtKeyUsage(ApiContext** handle, char** purpose);
VRPKI_API uint32_t VRPK_GetCertExtKeyUsageFromCert(ApiContext** handle, const uint8_t* cert,
                                                   uint32_t certLength, char** purpose);

/*
 * "Subject Type = CA " and "Path Length Constraint = <n>", each if it applies; for an empty value,
 * "Subject Type = End Entity \nPath Length Constraint = None". The second function takes a
 * version 1 certificate as one that lacks the extension.
 */
VRPKI_API uint32_t VRPK_GetCertBasicConstraints(ApiContext** handle, char** constraints);
VRPKI_API uint32_t VRPK_GetCertBasicConstraintsFromCert(ApiContext** handle, const uint8_t* cert,
                                                        uint32_t certLength, char** constraints);

/*
 * "Required Explicit Policy Skip Certs=<n>" and "Inhibit Policy Mapping Skip Certs=<n>", each if it
 * applies, joined by ", ". A value that does not decode counts as absent.
 */
VRPKI_API uint32_t VRPK_GetCertPolicyConstraints(ApiContext** handle, char** constraints);

/*
 * The dotted identifiers of all policies, joined by '|', and the last CPS URI and the last user
 * notice among their qualifiers, or NULL. Those of government policies (1.2.410.100001) are not
 * read. VRPK_E_DISPLAY_TEXT for a notice that starts with no UTF8String, IA5String or BMPString.
 */
VRPKI_API uint32_t VRPK_GetCertPolicy(ApiContext** handle, char** policies, char** cpsUri,
                                      char** notice);
VRPKI_API uint32_t VRPK_GetCertPolicyFromCert(ApiContext** handle, const uint8_t* cert,
                                              uint32_t certLength, char** policies, char** cpsUri,
                                              char** notice);

/*
 * The identity data in the first name of subjectAltName: its dotted type, the holder's name and,
 * if it has one, the virtual ID with the dotted identifier of its hash.
 * VRPK_E_SUBJECT_ALT_NAME when the first name is no otherName.
 */
VRPKI_API uint32_t VRPK_GetCertSubjectAltName(ApiContext** handle, char** type, char** realName,
                                              char** hashAlgorithm, uint8_t** virtualId,
                                              uint32_t* virtualIdLength);

/*
 * The three parts of authorityKeyIdentifier; the issuer is a name as above, of c, o, ou and cn.
 * A missing part is NULL, but the second function gives a missing keyId or serial as an empty
 * buffer. VRPK_E_AUTHORITY_KEY_IDENTIFIER when the issuer's first name is no directoryName.
 */
VRPKI_API uint32_t VRPK_GetCertAuthorityKeyIdentifier(ApiContext** handle, char** issuer,
                                                      uint8_t** keyId, uint32_t* keyIdLength,
                                                      uint8_t** serial, uint32_t* serialLength);
VRPKI_API uint32_t VRPK_GetCertAuthorityKeyIdentifierFromCert(
    ApiContext** handle, const uint8_t* cert, uint32_t certLength, char** issuer, uint8_t** keyId,
    uint32_t* keyIdLength, uint8_t** serial, uint32_t* serialLength);

VRPKI_API uint32_t VRPK_GetCertSubjectKeyIdentifier(ApiContext** handle, uint8_t** keyId,
                                                    uint32_t* keyIdLength);
VRPKI_API uint32_t VRPK_GetCertSubjectKeyIdentifierFromCert(ApiContext** handle,
                                                            const uint8_t* cert,
                                                            uint32_t certLength, uint8_t** keyId,
                                                            uint32_t* keyIdLength);

/*
 * "FULLNAME=<uri>" for the last CRL distribution point, with the first URI if it has several names;
 * the empty text for a point without a full name.
 */
VRPKI_API uint32_t VRPK_GetCertDistributionPoints(ApiContext** handle, char** point);
VRPKI_API uint32_t VRPK_GetCertDistributionPointsFromCert(ApiContext** handle, const uint8_t* cert,
                                                          uint32_t certLength, char** point);

/*
 * "Access Method = <identifier> " for the first entry of authorityInfoAccess, followed by
 * "Alternative Name = <uri>" if its location is a URI.
 */
VRPKI_API uint32_t VRPK_GetCertAuthorityInformationAccess(ApiContext** handle, char** access);
VRPKI_API uint32_t VRPK_GetCertAuthorityInformationAccessFromCert(ApiContext** handle,
                                                                  const uint8_t* cert,
                                                                  uint32_t certLength,
                                                                  char** access);

#endif
