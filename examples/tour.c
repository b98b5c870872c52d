/*
 * A tour of the convenience API, from a new certificate to its revocation:
 *
 *   tour <host> <port> <reference> <auth-code> <conf-folder> <out-folder> < password
 *
 * The CA at host:port issues the certificates for the reference number and authorisation code that
 * it gave the user. The password, which protects the new keys, comes as a line on standard input,
 * so that no list of processes shows it. conf-folder holds the Certinfo.conf that names the CA's
 * certificates (see docs/validation.md). The program writes the user's NPKI folder, a signed letter
 * and a PFX below out-folder.
 *
 * Every output of the library is released with VRFree. The library's texts are in code page 949,
 * and this program prints them as UTF-8.
 */
#define _POSIX_C_SOURCE 200809L

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vrpki/vrpki.h>

#ifdef _WIN32
#include <direct.h>
#define makeFolder(path) _mkdir(path)
#else
#include <sys/stat.h>
#define makeFolder(path) mkdir(path, 0700) /* the keys are for the user's eyes only */
#endif

typedef struct {
    uint8_t* data;
    uint32_t length;
} Buffer;

typedef struct {
    const char* host;
    uint32_t port;
    const char* reference;
    const char* authCode;
    char password[101]; /* a CA takes up to 100 bytes */
    char* confFolder;
    const char* outFolder;

    Buffer signCert, signKey, kmCert, kmKey, caPubs; /* what the CA issued */
    NpkiUserInfo user;                               /* where they are kept */
} Tour;

static const char kLetter[] = "계약서 제1조: 갑은 을에게 사과 열 상자를 보낸다.";

/* ---- Helpers ---- */

/* Prints a text of the library, in code page 949, as UTF-8. */
static void printText(FILE* out, const char* label, const char* cp949) {
    char* utf8 = NULL;
    uint32_t length = 0;
    if (EncodeUTF8(cp949, &utf8, &length) == 0) {
        fprintf(out, "   %-13s %s\n", label, utf8);
    } else {
        fprintf(out, "   %-13s (not code page 949)\n", label);
    }
    VRFree(&utf8);
}

/* Shows the last error and returns 1, the program's status for a failure. */
static int failed(const char* function, int32_t code) {
    fflush(stdout); /* the steps so far come first */
    char message[VR_ERROR_TEXT_SIZE] = "";
    char detail[VR_ERROR_TEXT_SIZE] = "";
    VRGetErrorInfo(message);
    VRGetDetailErrorInfo(detail);
    fprintf(stderr, "   %s failed with 0x%X\n", function, (unsigned)code);
    printText(stderr, "message", message);
    printText(stderr, "detail", detail);
    return 1;
}

static int differ(const Buffer* a, const uint8_t* b, uint32_t bLength) {
    return a->length != bLength || memcmp(a->data, b, bLength) != 0;
}

/* Formats a text into a buffer, and fails rather than cut it. */
static int format(char* buffer, size_t size, const char* form, ...) {
    va_list arguments;
    va_start(arguments, form);
    const int length = vsnprintf(buffer, size, form, arguments);
    va_end(arguments);
    if (length >= 0 && (size_t)length < size) return 0;
    fprintf(stderr, "   A path or a password is too long\n");
    return 1;
}

static int writeFile(const char* folder, const char* name, const Buffer* content) {
    char path[600];
    if (format(path, sizeof path, "%s/%s", folder, name)) return 1;
    const int32_t code = VRWriteFile(path, content->data, content->length);
    if (code) return failed("VRWriteFile", code);
    printf("   %s\n", path);
    return 0;
}

/* Makes each folder of the path that is not there yet. */
static void makeFolders(char* path) {
    for (char* slash = strchr(path + 1, '/'); slash; slash = strchr(slash + 1, '/')) {
        *slash = '\0';
        makeFolder(path);
        *slash = '/';
    }
    makeFolder(path);
}

/* ---- The steps ---- */

static int obtain(Tour* tour) {
    printf("   CA %s:%u, reference number %s\n", tour->host, (unsigned)tour->port, tour->reference);
    const int32_t code = VRIssueCertificate(
        tour->host, tour->port, tour->reference, tour->authCode, tour->password,
        (uint32_t)strlen(tour->password), VRPK_CMP_KEY_NPKI_SEED, &tour->signCert.data,
        &tour->signCert.length, &tour->signKey.data, &tour->signKey.length, &tour->kmCert.data,
        &tour->kmCert.length, &tour->kmKey.data, &tour->kmKey.length, &tour->caPubs.data,
        &tour->caPubs.length);
    if (code) return failed("VRIssueCertificate", code);
    printf("   signing certificate %u bytes, its encrypted key %u bytes\n",
           (unsigned)tour->signCert.length, (unsigned)tour->signKey.length);
    if (!tour->kmCert.data) {
        fprintf(stderr, "   The CA issued no key-management certificate\n");
        return 1;
    }
    printf("   key-management certificate %u bytes, its encrypted key %u bytes\n",
           (unsigned)tour->kmCert.length, (unsigned)tour->kmKey.length);
    printf("   CA certificates %u bytes\n", (unsigned)tour->caPubs.length);
    return 0;
}

/*
 * An NPKI key store holds a folder for each CA, and in its USER folder one for each of the CA's
 * users, named after the subject. Paths go to the system as they are; Linux names them in UTF-8.
 */
static int save(Tour* tour) {
    char* issuer = NULL;
    char* subject = NULL;
    char* subjectUtf8 = NULL;
    uint32_t length = 0;
    int32_t code = VRGetCertIssuerDN(tour->signCert.data, tour->signCert.length, &issuer);
    if (!code) code = VRGetCertSubjectDN(tour->signCert.data, tour->signCert.length, &subject);
    if (!code) code = EncodeUTF8(subject, &subjectUtf8, &length);
    int status = code ? failed("Reading the names", code) : 0;
    if (!status) {
        /* The CA's folder is named after the value of the issuer's first component. */
        const char* equals = strchr(issuer, '=');
        const char* caName = equals ? equals + 1 : issuer;
        NpkiUserInfo* user = &tour->user;
        status = format(user->szBasePath, sizeof user->szBasePath, "%s/NPKI/%.*s/USER",
                        tour->outFolder, (int)strcspn(caName, ","), caName) ||
                 format(user->szUserDir, sizeof user->szUserDir, "%s", subjectUtf8) ||
                 format(user->szPassword, sizeof user->szPassword, "%s", tour->password);
    }
    VRFree(&issuer);
    VRFree(&subject);
    VRFree(&subjectUtf8);
    if (status) return status;

    char folder[600];
    if (format(folder, sizeof folder, "%s/%s", tour->user.szBasePath, tour->user.szUserDir)) {
        return 1;
    }
    makeFolders(folder);
    return writeFile(folder, "signCert.der", &tour->signCert) ||
           writeFile(folder, "signPri.key", &tour->signKey) ||
           writeFile(folder, "kmCert.der", &tour->kmCert) ||
           writeFile(folder, "kmPri.key", &tour->kmKey);
}

static int show(Tour* tour) {
    static CertInfo info; /* zeroed, as VRGetCertInfo requires */
    uint32_t type = 0;
    /* Both calls trace the certificate's user notice to standard output. */
    int32_t code = VRGetCertInfo(tour->signCert.data, tour->signCert.length, &info);
    if (code) return failed("VRGetCertInfo", code);
    code = VRGetCertType(tour->kmCert.data, tour->kmCert.length, &type);
    if (code) return failed("VRGetCertType", code);

    printText(stdout, "subject", info.szSubject);
    printText(stdout, "issuer", info.szIssuer);
    printf("   %-13s %s\n", "version", info.szVersion);
    printf("   %-13s %s\n", "serial", info.szSerial);
    printf("   %-13s %s to %s, Korean time\n", "valid", info.szFrom, info.szTo);
    printf("   %-13s %s, %s\n", "algorithms", info.szSubjectPublicKeyAlgId, info.szSignatureAlgId);
    printf("   %-13s %s\n", "key usage", info.szKeyUsage);
    printf("   %-13s %s\n", "policy", info.szPolicy);
    printf("   %-13s %s\n", "CRL", info.szDistributionPoints);
    printf("   The second certificate is %s.\n",
           type == VR_CERT_KEY_MANAGEMENT ? "for key management" : "for signing");
    return 0;
}

static int signAndVerify(Tour* tour) {
    Buffer signedData = {NULL, 0}, content = {NULL, 0}, signer = {NULL, 0};
    const uint32_t letterLength = (uint32_t)strlen(kLetter);
    printf("   \"%s\"\n", kLetter);
    /* The key is read from the user's folder and opened with the password of the record. */
    int32_t code = VRGetSignedData(&tour->user, (const uint8_t*)kLetter, letterLength,
                                   &signedData.data, &signedData.length);
    if (code) return failed("VRGetSignedData", code);
    code = VRVerifySignedData(signedData.data, signedData.length, &content.data, &content.length,
                              &signer.data, &signer.length);
    int status = code ? failed("VRVerifySignedData", code) : 0;
    if (!status && (differ(&content, (const uint8_t*)kLetter, letterLength) ||
                    differ(&signer, tour->signCert.data, tour->signCert.length))) {
        fprintf(stderr, "   The signature verifies, but for another content or signer\n");
        status = 1;
    }
    if (!status) {
        printf("   SignedData of %u bytes; its signature verifies, and it names our certificate\n",
               (unsigned)signedData.length);
        status = writeFile(tour->outFolder, "letter.p7s", &signedData);
    }
    VRFree(&signedData.data);
    VRFree(&content.data);
    VRFree(&signer.data);
    return status;
}

static int envelopeAndOpen(Tour* tour) {
    Buffer envelope = {NULL, 0}, content = {NULL, 0};
    const uint32_t letterLength = (uint32_t)strlen(kLetter);
    int32_t code =
        VREncEnvelopedDataWithCert(tour->kmCert.data, tour->kmCert.length, (const uint8_t*)kLetter,
                                   letterLength, &envelope.data, &envelope.length);
    if (code) return failed("VREncEnvelopedDataWithCert", code);
    printf("   EnvelopedData of %u bytes for the key-management certificate\n",
           (unsigned)envelope.length);
    /* Only the holder of the key-management key can open it. */
    code = VRDecEnvelopedData(&tour->user, envelope.data, envelope.length, &content.data,
                              &content.length);
    int status = code ? failed("VRDecEnvelopedData", code) : 0;
    if (!status && differ(&content, (const uint8_t*)kLetter, letterLength)) {
        fprintf(stderr, "   The envelope opens to another content\n");
        status = 1;
    }
    if (!status) printf("   opened with the user's folder: \"%s\"\n", (const char*)content.data);
    VRFree(&envelope.data);
    VRFree(&content.data);
    return status;
}

static int exportPfx(Tour* tour) {
    Buffer pfx = {NULL, 0};
    const int32_t code = VRMakePFXEx(
        tour->password, tour->signCert.data, tour->signCert.length, tour->signKey.data,
        tour->signKey.length, tour->kmCert.data, tour->kmCert.length, tour->kmKey.data,
        tour->kmKey.length, tour->caPubs.data, tour->caPubs.length, &pfx.data, &pfx.length);
    if (code) return failed("VRMakePFXEx", code);
    printf("   both pairs and the CA certificates, %u bytes, under the same password\n",
           (unsigned)pfx.length);
    const int status = writeFile(tour->outFolder, "user.pfx", &pfx);
    VRFree(&pfx.data);
    return status;
}

/*
 * The chain ends in the root that Certinfo.conf names, and the CRL is downloaded afresh. Only 0
 * means that the certificate can be trusted.
 */
static int32_t verifyChain(Tour* tour) {
    char* allowedPolicies = NULL; /* any; a service lists those it accepts, joined by '|' */
    return VRVerifyCertificatesEx(tour->signCert.data, tour->signCert.length, VRCK_MODE_CRL,
                                  allowedPolicies, 0, tour->confFolder,
                                  (uint32_t)strlen(tour->confFolder));
}

static int verify(Tour* tour) {
    const int32_t code = verifyChain(tour);
    if (code) return failed("VRVerifyCertificatesEx", code);
    printf("   trusted: each link verifies up to the root, and the CRL does not list it\n");
    return 0;
}

static int revoke(Tour* tour) {
    const int32_t code = VRRevokeCertificate(
        tour->host, tour->port, tour->signCert.data, tour->signCert.length, tour->signKey.data,
        tour->signKey.length, tour->kmCert.data, tour->kmCert.length, tour->password,
        (uint32_t)strlen(tour->password), VRPK_REVOKE_KEY_COMPROMISE);
    if (code) return failed("VRRevokeCertificate", code);
    printf("   the CA has revoked both certificates: the key is compromised\n");
    return 0;
}

static int verifyAgain(Tour* tour) {
    const int32_t code = verifyChain(tour);
    if (code != VRPK_E_REVOKED_KEY_COMPROMISE) {
        if (code) return failed("VRVerifyCertificatesEx", code);
        fprintf(stderr, "   The revoked certificate is still trusted\n");
        return 1;
    }
    char message[VR_ERROR_TEXT_SIZE] = "";
    VRGetErrorInfo(message);
    printf("   not trusted, as it should be: code 0x%X\n", (unsigned)code);
    printText(stdout, "message", message);
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 7) {
        fprintf(stderr,
                "usage: %s <host> <port> <reference> <auth-code> <conf-folder> <out-folder> "
                "< password\n",
                argv[0]);
        return 2;
    }
    Tour tour = {.host = argv[1],
                 .port = (uint32_t)strtoul(argv[2], NULL, 10),
                 .reference = argv[3],
                 .authCode = argv[4],
                 .confFolder = argv[5],
                 .outFolder = argv[6]};
    if (!fgets(tour.password, sizeof tour.password, stdin)) {
        fprintf(stderr, "The password should come on standard input\n");
        return 2;
    }
    tour.password[strcspn(tour.password, "\r\n")] = '\0';

    static const struct {
        const char* title;
        int (*run)(Tour*);
    } steps[] = {
        {"Obtaining a certificate with CMP", obtain},
        {"Keeping it in the NPKI folder layout", save},
        {"Reading the signing certificate", show},
        {"Signing a letter, and verifying the signature", signAndVerify},
        {"Enveloping the letter, and opening the envelope", envelopeAndOpen},
        {"Exporting a PFX", exportPfx},
        {"Verifying the chain and the CRL", verify},
        {"Revoking the certificates", revoke},
        {"Verifying again", verifyAgain},
    };
    int status = 0;
    for (size_t i = 0; !status && i < sizeof steps / sizeof steps[0]; ++i) {
        printf("\n%u. %s\n", (unsigned)i + 1, steps[i].title);
        status = steps[i].run(&tour);
    }
    if (status) fprintf(stderr, "\nThe tour stopped.\n");

    Buffer* issued[] = {&tour.signCert, &tour.signKey, &tour.kmCert, &tour.kmKey, &tour.caPubs};
    for (size_t i = 0; i < sizeof issued / sizeof issued[0]; ++i) VRFree(&issued[i]->data);
    return status;
}
