#pragma once

#include "pki/CtEncryptedPrivateKeyInfo.h"

namespace vrpki {

// What a PFX holds, in the forms of the NPKI key folder. An empty item is absent.
struct PfxItems {
    OctetArray signCert{};
    OctetArray signKey{};  // an EncryptedPrivateKeyInfo under the password of the PFX
    OctetArray kmCert{};
    OctetArray kmKey{};
    OctetArray caCerts{};  // a SEQUENCE of the root's and the CA's certificate
};

// Converts between a user's key files and a PFX of PKCS#12 (RFC 7292): keys under Triple DES,
// certificates under RC2-40 and an HMAC-SHA1 over both. A key's random value R travels with it.
// A failed operation writes no output.
class CtPFX {
public:
    enum Result : int {
        kOk = 0,
        kBadPfx = -60501,
        kBadVersion = -60502,
        kAuthSafeNotData = -60503,
        kUnknownContentType = -60504,
        kBadKeyList = -60505,
        kBadMacData = -60507,
        kBadContentCount = -60509,
        kBadBagAttributes = -60510,
        kNoLocalKeyId = -60511,
        kUnknownEncryption = -60512,
        kKeyDoesNotDecrypt = -60513,  // where a wrong password usually ends
        kBadShroudedKey = -60514,
        kBadEncryptedData = -60515,
        kCertsDoNotDecrypt = -60516,
        kNoCertBag = -60517,
        kBadCertBag = -60518,
        kUnknownCertType = -60519,
        kBadCertCount = -60520,
        kBadMacDigestInfo = -60521,
        kMacFailed = -60522,
        kUnknownMacHash = -60523,
        kMacMismatch = -60524,
        kEncryptionFailed = -60525,
        kBadCaCerts = -60527,
        kReencryptionFailed = -60528,
        kKeyDoesNotOpen = -60529,
        kKeyWithoutCertificate = -60530,  // or a second key of one certificate
        kUnknownCertRole = -60531,
        kBadSalt = -60532,
        kSingleContent = -60533,
        kKeyNotOfCertificate = -60534,  // making: a key beside a certificate not its own, or none
        kOutOfPlace = -60535,  // making: an item that parsePfx would give back elsewhere, or refuse
        kDerivationFailed = -60550,

        // Reserved: these have a name in messages, but no operation returns them.
        kBadAttributeId = -60506,
        kBadSaltLength = -60508,
        kNoMacData = -60526,
        kPasswordUnusable = -60551,
        kNoPassword = -60552,
        kBadVariable = -60553,
    };

    static constexpr int kVersion = 3;

    // The name of a code in the messages of the core functions; empty for a code without one.
    static std::string_view nameOf(int code);

    // Each key is that of the certificate given with it; a key-management certificate may come
    // without its key. The CA certificates, if any, are exactly two, in either order. parsePfx must
    // give back each item in the place given for it; only a key-management pair may stand alone in
    // the signing place, and the CA certificates come back root first.
    [[nodiscard]] static Result makePfx(std::string_view password, const PfxItems& items,
                                        OctetArray& output);

    // Certificates are sorted by what they are for, and the root comes before the CA. Each key
    // comes out beside the certificate of its public key, under `scheme`. A PFX without a MAC is
    // accepted.
    [[nodiscard]] static Result parsePfx(std::string_view password, const OctetArray& der,
                                         PfxItems& items, KeyScheme scheme);
};

}  // namespace vrpki
