/*
 * Produces PKCS#7 signed data in three variants: with the content inside, without it, or by adding
 * a signer to existing signed data. The exported functions differ only in the variant, the source
 * of the key, the base directory and the digest, and each forwards to one of three helpers. One
 * helper reads certificate and key from a user's folder, one takes them from memory, and one wraps
 * a signature that already exists. Each helper checks its arguments, then makes one core call that
 * writes to the caller's output pointers.
 */
#include "source_vrax/signing.h"
#include "source_vrax/userFolder.h"

using namespace vrpki;

namespace {

// The variant also decides what the data argument means: for kAttached and kDetached it is the
// content to sign, for kAddedSigner it is signed data that already exists.
enum class Product { kAttached, kDetached, kAddedSigner };
using enum Product;

// kAddedSigner shares the attached option with kAttached; only kDetached differs. A new variant
// would silently become attached unless it is handled here.
int32_t optionFor(Product product) {
    return product == kDetached ? VRPK_SIGN_DETACHED : VRPK_SIGN_ATTACHED;
}

// Signs with the certificate and key from the user's folder. It has no hashOption and never calls
// chooseHash, so a caller who must name the digest needs signWithKey. The key stays encrypted on
// this path: the core receives it together with the password.
int32_t signFromFolder(Product product, const NpkiUserInfo* user, In data, Out out,
                       SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        // isNamed has to come first in meaning as well as in order: it is the only test of user
        // before *user and szPassword are read.
        if (!userFolder::isNamed(user) || anyNull(data.data, out.data, out.length)) {
            return call.rejectInput();
        }
        // Placed before the folder reads, so that for these two variants a missing or unreadable
        // file is covered too, not just a failed signature.
        if (product != kAttached) call.releaseOnFailure(out.data);  // VRGetSignedData never does
        InnerBytes cert;
        InnerBytes key;
        // The certificate is read before the key, so if both are unreadable, the caller sees the
        // code for the certificate.
        if (const int32_t code = userFolder::read(call, *user, userFolder::kSignCert, cert)) {
            return code;
        }
        if (const int32_t code = userFolder::read(call, *user, userFolder::kSignKey, key)) {
            return code;
        }

        // The core wants the length beside the password. It is counted up to the terminating zero,
        // which is not included: "abcd" gives 4. szPassword must therefore be terminated.
        const char* password = user->szPassword;
        const auto passwordLength = static_cast<uint32_t>(std::string_view(password).size());
        // The two core functions order their arguments differently. Adding a signer takes the
        // existing signed data first, then certificate and key; a new signature takes certificate
        // and key first and the content after the password. All are byte pointers with lengths, so
        // the compiler would not notice a swap.
        if (product == kAddedSigner) {
            return call.run(VRPK_AddSignDataFromCert, data.data, data.length, cert.data,
                            cert.length, key.data, key.length, password, passwordLength, out.data,
                            out.length, optionFor(product));
        }
        return call.run(VRPK_SignDataFromCert, cert.data, cert.length, key.data, key.length,
                        password, passwordLength, data.data, data.length, out.data, out.length,
                        optionFor(product));
    };
    return convenienceCall(envBaseDir(), body, where);
}

// Signs with a certificate and key held in memory. No password is involved, so the key must
// already be decrypted. Key and cert have the same type and the key comes first, although the core
// functions below take the certificate first. Callers that pass no hashOption get SHA-1.
int32_t signWithKey(Product product, const char* baseDir, In key, In cert, In data, Out out,
                    int32_t hashOption = VRPK_HASH_SHA1,
                    SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        // Only pointers are tested. An empty content with a non-null pointer passes, and the core
        // decides about it.
        if (anyNull(key.data, cert.data, data.data, out.data, out.length)) {
            return call.rejectInput();
        }
        // Registered before chooseHash, so that a refused option counts as a failure for the
        // output as well.
        call.releaseOnFailure(out.data);
        // The choice holds only for a certificate whose own algorithm the core does not know.
        if (const int32_t code = chooseHash(call, hashOption)) return code;
        // As in signFromFolder, existing signed data goes first when a signer is added, while new
        // content goes after the key.
        if (product == kAddedSigner) {
            return call.run(VRPK_AddSignDataFromCertAndKeyInfo, data.data, data.length, cert.data,
                            cert.length, key.data, key.length, out.data, out.length,
                            optionFor(product));
        }
        return call.run(VRPK_SignDataFromCertAndKeyInfo, cert.data, cert.length, key.data,
                        key.length, data.data, data.length, out.data, out.length,
                        optionFor(product));
    };
    return convenienceCall(baseDir, body, where);
}

// Builds signed data around a signature made beforehand, so no private key or password is needed.
// hashOption has no default here, which forces each caller to name the digest. There is no branch
// for kAddedSigner: it would be handled as attached data, so only kAttached and kDetached may be
// passed.
int32_t wrapSignature(Product product, In cert, In signature, In data, Out out, int32_t hashOption,
                      SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (anyNull(signature.data, cert.data, data.data, out.data, out.length)) {
            return call.rejectInput();
        }
        call.releaseOnFailure(out.data);
        // The digest must be set before the core call, which has no parameter for it; a refused
        // option ends the call here.
        if (const int32_t code = chooseHash(call, hashOption)) return code;
        // The signature takes the place that the key has in the other helpers' core calls. The
        // content is still required, for the detached variant too.
        return call.run(VRPK_SignDataFromCert_ST, cert.data, cert.length, signature.data,
                        signature.length, data.data, data.length, nullptr, nullptr, out.data,
                        out.length, optionFor(product));
    };
    return convenienceCall(envBaseDir(), body, where);
}

}  // namespace

// Certificate and key come from the user's signing pair, not from the km pair that decrypts
// envelopes.
int32_t VRGetSignedData(const NpkiUserInfo* user, const uint8_t* content, uint32_t contentLength,
                        uint8_t** signedData, uint32_t* signedDataLength) {
    return signFromFolder(kAttached, user, {content, contentLength},
                          {signedData, signedDataLength});
}

// Leaves hashOption out and so uses the helper's default, SHA-1. The same holds for the other
// functions here that pass a key but take no option.
int32_t VRGetSignedDataWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength, const uint8_t* cert,
                                uint32_t certLength, const uint8_t* content, uint32_t contentLength,
                                uint8_t** signedData, uint32_t* signedDataLength) {
    return signWithKey(kAttached, envBaseDir(), {keyInfo, keyInfoLength}, {cert, certLength},
                       {content, contentLength}, {signedData, signedDataLength});
}

// The option matters only where the certificate's own algorithm is unknown to the core, so it
// cannot be used to override a known one.
int32_t VRGetSignedDataWithCertEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                  const uint8_t* cert, uint32_t certLength, const uint8_t* content,
                                  uint32_t contentLength, uint8_t** signedData,
                                  uint32_t* signedDataLength, int32_t hashOption) {
    return signWithKey(kAttached, envBaseDir(), {keyInfo, keyInfoLength}, {cert, certLength},
                       {content, contentLength}, {signedData, signedDataLength}, hashOption);
}

// The attached variants resolve the path through nonEmptyConfBaseDir, while the detached and
// added-signer variants use confBaseDir. Keep the helper that belongs to the variant when copying
// one of these functions.
int32_t VRGetSignedDataWithCertConfPath(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                        const uint8_t* cert, uint32_t certLength,
                                        const uint8_t* content, uint32_t contentLength,
                                        uint8_t** signedData, uint32_t* signedDataLength,
                                        char* confPath, uint32_t confPathLength) {
    return signWithKey(kAttached, nonEmptyConfBaseDir(confPath, confPathLength),
                       {keyInfo, keyInfoLength}, {cert, certLength}, {content, contentLength},
                       {signedData, signedDataLength});
}

int32_t VRGetSignedDataWithCertConfPathEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                          const uint8_t* cert, uint32_t certLength,
                                          const uint8_t* content, uint32_t contentLength,
                                          uint8_t** signedData, uint32_t* signedDataLength,
                                          char* confPath, uint32_t confPathLength,
                                          int32_t hashOption) {
    return signWithKey(kAttached, nonEmptyConfBaseDir(confPath, confPathLength),
                       {keyInfo, keyInfoLength}, {cert, certLength}, {content, contentLength},
                       {signedData, signedDataLength}, hashOption);
}

// The certificate comes first here, unlike in the functions that take a key, where keyInfo leads.
int32_t VRGetSignedDataWithCertSTEx(const uint8_t* cert, uint32_t certLength,
                                    const uint8_t* signature, uint32_t signatureLength,
                                    const uint8_t* content, uint32_t contentLength,
                                    uint8_t** signedData, uint32_t* signedDataLength,
                                    int32_t hashOption) {
    return wrapSignature(kAttached, {cert, certLength}, {signature, signatureLength},
                         {content, contentLength}, {signedData, signedDataLength}, hashOption);
}

// The content is needed for signing although the result does not carry it. Whoever verifies the
// result must receive the content separately.
int32_t VRGetSignedDataNoContent(const NpkiUserInfo* user, const uint8_t* content,
                                 uint32_t contentLength, uint8_t** signedData,
                                 uint32_t* signedDataLength) {
    return signFromFolder(kDetached, user, {content, contentLength},
                          {signedData, signedDataLength});
}

int32_t VRGetSignedDataNoContentWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                         const uint8_t* cert, uint32_t certLength,
                                         const uint8_t* content, uint32_t contentLength,
                                         uint8_t** signedData, uint32_t* signedDataLength) {
    return signWithKey(kDetached, envBaseDir(), {keyInfo, keyInfoLength}, {cert, certLength},
                       {content, contentLength}, {signedData, signedDataLength});
}

int32_t VRGetSignedDataNoContentWithCertEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                           const uint8_t* cert, uint32_t certLength,
                                           const uint8_t* content, uint32_t contentLength,
                                           uint8_t** signedData, uint32_t* signedDataLength,
                                           int32_t hashOption) {
    return signWithKey(kDetached, envBaseDir(), {keyInfo, keyInfoLength}, {cert, certLength},
                       {content, contentLength}, {signedData, signedDataLength}, hashOption);
}

// Combines the detached variant, the caller's configuration path and the default SHA-1.
int32_t VRGetSignedDataNoContentWithCertConfPath(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                 const uint8_t* cert, uint32_t certLength,
                                                 const uint8_t* content, uint32_t contentLength,
                                                 uint8_t** signedData, uint32_t* signedDataLength,
                                                 char* confPath, uint32_t confPathLength) {
    return signWithKey(kDetached, confBaseDir(confPath, confPathLength), {keyInfo, keyInfoLength},
                       {cert, certLength}, {content, contentLength},
                       {signedData, signedDataLength});
}

int32_t VRGetSignedDataNoContentWithCertConfPathEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                                   const uint8_t* cert, uint32_t certLength,
                                                   const uint8_t* content, uint32_t contentLength,
                                                   uint8_t** signedData, uint32_t* signedDataLength,
                                                   char* confPath, uint32_t confPathLength,
                                                   int32_t hashOption) {
    return signWithKey(kDetached, confBaseDir(confPath, confPathLength), {keyInfo, keyInfoLength},
                       {cert, certLength}, {content, contentLength}, {signedData, signedDataLength},
                       hashOption);
}

// Differs from VRGetSignedDataWithCertSTEx only in the variant: the result holds the given
// signature but not the content, which must still be passed in.
int32_t VRGetSignedDataNoContentWithCertSTEx(const uint8_t* cert, uint32_t certLength,
                                             const uint8_t* signature, uint32_t signatureLength,
                                             const uint8_t* content, uint32_t contentLength,
                                             uint8_t** signedData, uint32_t* signedDataLength,
                                             int32_t hashOption) {
    return wrapSignature(kDetached, {cert, certLength}, {signature, signatureLength},
                         {content, contentLength}, {signedData, signedDataLength}, hashOption);
}

// existing must be signed data, not plain content. It is only read; the result with the added
// signer goes to a separate output.
int32_t VRGetAddSignedData(const NpkiUserInfo* user, const uint8_t* existing,
                           uint32_t existingLength, uint8_t** signedData,
                           uint32_t* signedDataLength) {
    return signFromFolder(kAddedSigner, user, {existing, existingLength},
                          {signedData, signedDataLength});
}

int32_t VRGetAddSignedDataWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                   const uint8_t* cert, uint32_t certLength,
                                   const uint8_t* existing, uint32_t existingLength,
                                   uint8_t** signedData, uint32_t* signedDataLength) {
    return signWithKey(kAddedSigner, envBaseDir(), {keyInfo, keyInfoLength}, {cert, certLength},
                       {existing, existingLength}, {signedData, signedDataLength});
}

// hashOption concerns the signer being added, as chooseHash is called once, just before that
// signature is made.
int32_t VRGetAddSignedDataWithCertEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                     const uint8_t* cert, uint32_t certLength,
                                     const uint8_t* existing, uint32_t existingLength,
                                     uint8_t** signedData, uint32_t* signedDataLength,
                                     int32_t hashOption) {
    return signWithKey(kAddedSigner, envBaseDir(), {keyInfo, keyInfoLength}, {cert, certLength},
                       {existing, existingLength}, {signedData, signedDataLength}, hashOption);
}

int32_t VRGetAddSignedDataWithCertConfPath(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                           const uint8_t* cert, uint32_t certLength,
                                           const uint8_t* existing, uint32_t existingLength,
                                           uint8_t** signedData, uint32_t* signedDataLength,
                                           char* confPath, uint32_t confPathLength) {
    return signWithKey(kAddedSigner, confBaseDir(confPath, confPathLength),
                       {keyInfo, keyInfoLength}, {cert, certLength}, {existing, existingLength},
                       {signedData, signedDataLength});
}

// The fullest added-signer form: the path selects the base directory and hashOption the digest,
// and both are settled before the core sees the existing signed data.
int32_t VRGetAddSignedDataWithCertConfPathEx(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                             const uint8_t* cert, uint32_t certLength,
                                             const uint8_t* existing, uint32_t existingLength,
                                             uint8_t** signedData, uint32_t* signedDataLength,
                                             char* confPath, uint32_t confPathLength,
                                             int32_t hashOption) {
    return signWithKey(kAddedSigner, confBaseDir(confPath, confPathLength),
                       {keyInfo, keyInfoLength}, {cert, certLength}, {existing, existingLength},
                       {signedData, signedDataLength}, hashOption);
}
