// Raw PKCS#1 v1.5 signatures with a key under a password, their verification against a
// certificate, and the RSA operations on a bare key.

#include <array>

#include "pki/PrivateKeyInfo.h"
#include "source_vrax/signing.h"

using namespace vrpki;

namespace {

// Keeps the encrypted key and its password together as one argument. The pointers are the ones the
// exported function was given, neither copied nor freed here, so they must stay valid until sign
// returns.
struct EncryptedKey {
    const uint8_t* data;
    uint32_t length;
    const char* password;
};

// How a member chooses its digest; the context's own is SHA-1.
struct Digest {
    // kContext makes no choice at all, kOption hands hashOption to chooseHash, and kCertificate
    // lets followCertificate decide. Only sign acts on kCertificate: verify has no branch for it
    // and would treat it like kContext.
    enum Source { kContext, kOption, kCertificate };

    Source source = kContext;
    // Read only when source is kOption; the other two sources leave it at 0 unread.
    int32_t hashOption = 0;
};

constexpr Digest kContextDigest{};

// The option is not checked here but goes to chooseHash as given. byOption(0) therefore differs
// from kContextDigest: both hold 0, but only the first leads to a chooseHash call.
constexpr Digest byOption(int32_t hashOption) {
    return {Digest::kOption, hashOption};
}

constexpr Digest kCertificateDigest{Digest::kCertificate};

// The certificate's own signature algorithm, if it is one of three, decides; any other leaves
// SHA-1.
void followCertificate(ConvenienceCall& call, In cert) {
    // One row pairs a digest with the signature algorithm that uses it, because both are set on
    // the context in a single call and have to agree.
    struct Choice {
        std::string_view name;
        int32_t hash;
        int32_t signature;
    };
    static constexpr std::array<Choice, 3> kChoices{{
        {"SHA1withRSAEncryption", VRPK_HASH_SHA1, VRPK_SIGNATURE_SHA1_RSA},
        {"SHA256WithRSAEncryption", VRPK_HASH_SHA256, VRPK_SIGNATURE_SHA256_RSA},
        {"MD5withRSAEncryption", VRPK_HASH_MD5, VRPK_SIGNATURE_MD5_RSA},
    }};
    InnerText name;
    // The certificate has to be loaded into the context first, since the query for its algorithm
    // takes only the handle and a place for the name.
    VRPK_SetCertificateFromBuf(call.handle(), cert.data, cert.length);
    VRPK_GetCertSignatureAlgorithm(call.handle(), &name.data);
    // A string_view must not be built from a null pointer. If no name came back, the empty text
    // matches no row and the context keeps the algorithm it had.
    const std::string_view named = name.data ? name.data : "";
    for (const Choice& choice : kChoices) {
        // The comparison is case-sensitive and needs only the beginning to match, so text after
        // the listed name does no harm. No two rows can match the same name: "SHA1..." and
        // "SHA256..." part at the fourth character and "MD5..." at the first. That is why the loop
        // needs no break; a new row must not be a prefix of another.
        if (named.starts_with(choice.name)) {
            VRPK_SetHashAlgAsymmetricAlg(call.handle(), choice.hash, choice.signature);
        }
    }
}

// Decrypts the key, settles the digest, then signs. The steps depend on each other: the
// certificate check needs the decrypted key, and the digest must be set on the call before
// VRPK_KeySign, which takes no algorithm argument. The body captures by reference, so it has to
// run before sign returns.
int32_t sign(const char* baseDir, In cert, EncryptedKey key, In data, Out out, Digest digest,
             SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        const bool needsCert = digest.source == Digest::kCertificate;
        // The certificate is required only when it is to choose the digest; the other callers pass
        // none. Lengths are not tested here, so a length of zero goes on to the core.
        if (anyNull(key.data, data.data, out.data, out.length) || (needsCert && !cert.data)) {
            return call.rejectInput();
        }
        // Comes after the null check, because out.data must be a real pointer, and before the
        // decryption, so that a failure there is covered as well.
        call.releaseOnFailure(out.data);
        // One decryption yields both forms of the key: keyInfo serves only for the comparison with
        // the certificate, and rsaKey is what signs.
        InnerBytes keyInfo;
        InnerBytes rsaKey;
        if (const int32_t code =
                call.run(VRPK_DctPriKey, key.password, key.data, key.length, &keyInfo.data,
                         &keyInfo.length, &rsaKey.data, &rsaKey.length)) {
            return code;
        }
        if (digest.source == Digest::kOption) chooseHash(call, digest.hashOption);
        // The key is compared before the certificate may influence the algorithm, so a mismatch
        // ends the call with nothing chosen and nothing signed.
        if (needsCert) {
            // Every verifier would refuse a signature that the certificate's key does not open.
            if (!isKeyOf(keyInfo.view(), input(cert.data, cert.length))) {
                return call.fail(errors::kKeyNotOfCertificate);
            }
            followCertificate(call, cert);
        }
        // produce takes the two output pointers first and the core function after them, so they do
        // not appear among the arguments of VRPK_KeySign as they would with run.
        return call.produce(out.data, out.length, VRPK_KeySign, 1u, int32_t{VRPK_KEY_PRIVATE},
                            rsaKey.data, rsaKey.length, data.data, data.length);
    };
    return convenienceCall(baseDir, body, where);
}

// For callers without a certificate. The empty one is acceptable because the other overload reads
// it only for kCertificate, which must therefore not be passed here.
int32_t sign(const char* baseDir, EncryptedKey key, In data, Out out, Digest digest,
             SourceLocation where = SourceLocation::current()) {
    // where is passed on explicitly; left out, the inner call would evaluate its own default and
    // lose the location received from the exported function.
    return sign(baseDir, {}, key, data, out, digest, where);
}

// Takes the public key out of the certificate and checks the signature with it. There is no output
// parameter: the returned code is the whole answer, with 0 for success. The certificate supplies
// only the key here, while the digest comes from the context or from the caller's option.
int32_t verify(const char* baseDir, In cert, In data, In signature, Digest digest,
               SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (anyNull(cert.data, data.data, signature.data)) return call.rejectInput();
        InnerText algorithm;
        InnerBytes publicKey;
        if (const int32_t code = call.run(VRPK_GetCertPublicKeyInfoFromCert, cert.data, cert.length,
                                          &algorithm.data, &publicKey.data, &publicKey.length)) {
            return code;
        }
        if (digest.source == Digest::kOption) chooseHash(call, digest.hashOption);
        return call.run(VRPK_KeyVerify, 1u, int32_t{VRPK_KEY_PUBLIC}, publicKey.data,
                        publicKey.length, data.data, data.length, signature.data, signature.length);
    };
    return convenienceCall(baseDir, body, where);
}

// A failed operation returns the core's code, and leaves the last error and the caller's output
// as they were.
using KeyOperation = decltype(&VRPK_RSAKeyEncryption);

// Both operations share one signature, so a function pointer is enough to choose between them. The
// operation is called directly with the handle rather than through run, and its result goes into a
// local buffer first.
int32_t runWithKey(KeyOperation operation, In key, In data, Out out,
                   SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (anyNull(key.data, data.data, out.data, out.length)) return call.rejectInput();
        InnerBytes result;
        // The core's code is unsigned here and keeps its bits in the cast, so 0xFFFFFFFF would
        // reach the caller as -1. Callers should test for nonzero, not for a positive value.
        if (const uint32_t code = operation(call.handle(), key.data, key.length, data.data,
                                            data.length, &result.data, &result.length)) {
            return static_cast<int32_t>(code);
        }
        result.moveTo({out.data, out.length});
        return 0;
    };
    return convenienceCall("", body, where);
}

}  // namespace

int32_t VRSign(const uint8_t* key, uint32_t keyLength, const char* password, const uint8_t* data,
               uint32_t dataLength, uint8_t** signature, uint32_t* signatureLength) {
    return sign(envBaseDir(), {key, keyLength, password}, {data, dataLength},
                {signature, signatureLength}, kContextDigest);
}

// PKCS#1 v1.5 encodes the digest algorithm into the signature, so a signature made under one
// digest does not verify under another. The verifying side needs the matching choice.
int32_t VRSignEx(const uint8_t* key, uint32_t keyLength, const char* password, const uint8_t* data,
                 uint32_t dataLength, uint8_t** signature, uint32_t* signatureLength,
                 int32_t hashOption) {
    return sign(envBaseDir(), {key, keyLength, password}, {data, dataLength},
                {signature, signatureLength}, byOption(hashOption));
}

int32_t VRSignConfPath(const uint8_t* key, uint32_t keyLength, const char* password,
                       const uint8_t* data, uint32_t dataLength, uint8_t** signature,
                       uint32_t* signatureLength, char* confPath, uint32_t confPathLength) {
    return sign(confBaseDir(confPath, confPathLength), {key, keyLength, password},
                {data, dataLength}, {signature, signatureLength}, kContextDigest);
}

int32_t VRSignConfPathEx(const uint8_t* key, uint32_t keyLength, const char* password,
                         const uint8_t* data, uint32_t dataLength, uint8_t** signature,
                         uint32_t* signatureLength, char* confPath, uint32_t confPathLength,
                         int32_t hashOption) {
    return sign(confBaseDir(confPath, confPathLength), {key, keyLength, password},
                {data, dataLength}, {signature, signatureLength}, byOption(hashOption));
}

// The certificate does not become part of the output. It selects the digest and must belong to the
// key, otherwise the call ends with kKeyNotOfCertificate.
int32_t VRSign_Cert(const uint8_t* cert, uint32_t certLength, const uint8_t* key,
                    uint32_t keyLength, const char* password, const uint8_t* data,
                    uint32_t dataLength, uint8_t** signature, uint32_t* signatureLength) {
    return sign(envBaseDir(), {cert, certLength}, {key, keyLength, password}, {data, dataLength},
                {signature, signatureLength}, kCertificateDigest);
}

int32_t VRSignConfPath_Cert(const uint8_t* cert, uint32_t certLength, const uint8_t* key,
                            uint32_t keyLength, const char* password, const uint8_t* data,
                            uint32_t dataLength, uint8_t** signature, uint32_t* signatureLength,
                            char* confPath, uint32_t confPathLength) {
    return sign(confBaseDir(confPath, confPathLength), {cert, certLength},
                {key, keyLength, password}, {data, dataLength}, {signature, signatureLength},
                kCertificateDigest);
}

int32_t VRVerify(const uint8_t* cert, uint32_t certLength, const uint8_t* data, uint32_t dataLength,
                 const uint8_t* signature, uint32_t signatureLength) {
    return verify(envBaseDir(), {cert, certLength}, {data, dataLength},
                  {signature, signatureLength}, kContextDigest);
}

// The verifying functions with a configuration path resolve it through nonEmptyConfBaseDir,
// whereas the signing ones above use confBaseDir.
int32_t VRVerifyConf(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                     uint32_t dataLength, const uint8_t* signature, uint32_t signatureLength,
                     char* confPath, uint32_t confPathLength) {
    return verify(nonEmptyConfBaseDir(confPath, confPathLength), {cert, certLength},
                  {data, dataLength}, {signature, signatureLength}, kContextDigest);
}

int32_t VRVerifyEx(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                   uint32_t dataLength, const uint8_t* signature, uint32_t signatureLength,
                   int32_t hashOption) {
    return verify(envBaseDir(), {cert, certLength}, {data, dataLength},
                  {signature, signatureLength}, byOption(hashOption));
}

int32_t VRVerifyConfEx(const uint8_t* cert, uint32_t certLength, const uint8_t* data,
                       uint32_t dataLength, const uint8_t* signature, uint32_t signatureLength,
                       char* confPath, uint32_t confPathLength, int32_t hashOption) {
    return verify(nonEmptyConfBaseDir(confPath, confPathLength), {cert, certLength},
                  {data, dataLength}, {signature, signatureLength}, byOption(hashOption));
}

// The key is taken as it is, with no password, and no base directory is looked up.
int32_t VRRSAKeyEncryption(const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                           uint32_t dataLength, uint8_t** output, uint32_t* outputLength) {
    return runWithKey(VRPK_RSAKeyEncryption, {key, keyLength}, {data, dataLength},
                      {output, outputLength});
}

int32_t VRRSAKeyDecryption(const uint8_t* key, uint32_t keyLength, const uint8_t* data,
                           uint32_t dataLength, uint8_t** output, uint32_t* outputLength) {
    return runWithKey(VRPK_RSAKeyDecryption, {key, keyLength}, {data, dataLength},
                      {output, outputLength});
}
