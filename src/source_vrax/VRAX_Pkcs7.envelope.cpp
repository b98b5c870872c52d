/*
 * Encrypts content for a recipient's certificate as enveloped data and decrypts it again. The
 * certificate for encryption is either handed in or found in a directory by the recipient's name;
 * for decryption, certificate and key are either handed in or read from a user's folder, where the
 * key must first be decrypted. One more function checks a signed list of names. Each body tests
 * its arguments before it does any work.
 */
#include "source_vrax/userFolder.h"

using namespace vrpki;

namespace {

// Works in two steps: the core splits the URL into host, port and directory name, then these
// locate the certificate. If the URL cannot be split, cert is not touched.
int32_t fetchFromDirectory(ConvenienceCall& call, const char* url, InnerBytes& cert) {
    InnerText host;
    uint32_t port = 0;
    InnerText dn;
    if (const int32_t code = call.run(VRPK_GetLDAPInfo, url, &host.data, &port, &dn.data)) {
        return code;
    }
    return call.fetch(cert, VRPK_GetCertFromLDAP, host.data, port, dn.data,
                      VRPK_DIRECTORY_USER_CERT);
}

}  // namespace

int32_t VREncEnvelopedData(const char* recipientDn, const void* /*reserved*/,
                           const uint8_t* content, uint32_t contentLength, uint8_t** envelope,
                           uint32_t* envelopeLength) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) -> int32_t {
        if (anyNull(recipientDn, content, envelope, envelopeLength)) return call.rejectInput();
        InnerText url;
        // This core function returns a pointer instead of a code, so null is the sign of failure
        // and the cause has to be read from the context. Lack of memory keeps its own code; any
        // other cause is reported as bad input, because the name given led to no URL.
        url.data = VRPK_GetCertLdapUrl(call.handle(), recipientDn);
        if (!url.data) {
            const bool outOfMemory = (*call.handle())->errCode == VRPK_E_MEMORY;
            return outOfMemory ? call.check(VRPK_E_MEMORY) : VR_E_INPUT;
        }
        InnerBytes cert;
        if (const int32_t code = fetchFromDirectory(call, url.data, cert)) return code;
        return call.run(VRPK_EnvelopedData, cert.data, cert.length, content, contentLength,
                        envelope, envelopeLength);
    });
}

int32_t VREncEnvelopedDataWithCert(const uint8_t* cert, uint32_t certLength, const uint8_t* content,
                                   uint32_t contentLength, uint8_t** envelope,
                                   uint32_t* envelopeLength) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(cert, content, envelope, envelopeLength)) return call.rejectInput();
        return call.produce(envelope, envelopeLength, VRPK_EnvelopedData, cert, certLength, content,
                            contentLength);
    });
}

int32_t VRDecEnvelopedData(const NpkiUserInfo* user, const uint8_t* envelope,
                           uint32_t envelopeLength, uint8_t** content, uint32_t* contentLength) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        // user is missing from the anyNull list, so isNamed is the only test it passes before
        // *user is used below.
        if (!userFolder::isNamed(user) || anyNull(envelope, content, contentLength)) {
            return call.rejectInput();
        }
        call.releaseOnFailure(content);
        InnerBytes key;
        InnerBytes cert;
        InnerBytes keyInfo;
        // Key and certificate must both come from the km pair, not from the signing pair. The
        // first read that fails ends the call with its code.
        if (const int32_t code = userFolder::read(call, *user, userFolder::kKmKey, key)) {
            return code;
        }
        if (const int32_t code = userFolder::read(call, *user, userFolder::kKmCert, cert)) {
            return code;
        }
        // The key from the folder is still encrypted; only the decrypted keyInfo can go to
        // VRPK_DecEnvelopedData.
        const int32_t code =
            call.fetch(keyInfo, VRPK_DecryptPrivateKey, user->szPassword, key.data, key.length);
        if (code != 0) return code;
        return call.run(VRPK_DecEnvelopedData, cert.data, cert.length, keyInfo.data, keyInfo.length,
                        envelope, envelopeLength, content, contentLength);
    });
}

int32_t VRDecEnvelopedDataWithCert(const uint8_t* keyInfo, uint32_t keyInfoLength,
                                   const uint8_t* cert, uint32_t certLength,
                                   const uint8_t* envelope, uint32_t envelopeLength,
                                   uint8_t** content, uint32_t* contentLength) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(keyInfo, cert, envelope, content, contentLength)) return call.rejectInput();
        // The core wants the certificate before the key, the reverse of this function's own
        // parameters. Both are byte pointers with a length, so a mix-up would compile.
        return call.produce(content, contentLength, VRPK_DecEnvelopedData, cert, certLength,
                            keyInfo, keyInfoLength, envelope, envelopeLength);
    });
}

// The returned code is the only result. paths has no length beside it and goes on as a single C
// string.
int32_t VRVerifyTokenNamesST(const uint8_t* cert, uint32_t certLength, const uint8_t* signedList,
                             uint32_t signedListLength, const char* paths) {
    return convenienceCall("", [&](ConvenienceCall& call) {
        if (anyNull(cert, signedList, paths)) return call.rejectInput();
        return call.run(VRPK_VerifyToken_Names_ST, cert, certLength, signedList, signedListLength,
                        paths);
    });
}
