#pragma once

#include <utility>
#include <vector>

#include "support/api.h"
#include "support/keyFiles.h"

// Key functions of the core API, as steps of other tests.
namespace vrpki::test {

// The PrivateKeyInfo; no bytes when the key does not open.
inline Blob opened(const Blob& key, const char* password = kKeyPassword) {
    BytesOutput keyInfo;
    VRPK_DecryptPrivateKey(Context(), password, key.data(), lengthOf(key), &keyInfo.data,
                           &keyInfo.length);
    return keyInfo.bytes();
}

inline Blob encrypted(const Blob& keyInfo, const char* scheme = "") {
    Context context;
    BytesOutput key;
    VRPK_SetPrivateKeyEncryptoinSchemes(context, scheme);
    EXPECT_EQ(VRPK_EncryptPrivateKey(context, kKeyPassword, keyInfo.data(), lengthOf(keyInfo),
                                     &key.data, &key.length),
              0u);
    return key.bytes();
}

// A user's five items, with the CA's certificate before the root's.
struct PfxInputs {
    explicit PfxInputs(const std::string& user)
        : signCert(pkiFile(user + "-sign.der")),
          signKey(pkiFile(user + "-sign.key")),
          kmCert(pkiFile(user + "-km.der")),
          kmKey(pkiFile(user + "-km.key")) {}

    // Calls a function whose last arguments are the five items and the PFX.
    template <class Function, class... First>
    auto pack(BytesOutput& pfx, Function function, First&&... first) const {
        return function(first..., signCert.data(), lengthOf(signCert), signKey.data(),
                        lengthOf(signKey), kmCert.data(), lengthOf(kmCert), kmKey.data(),
                        lengthOf(kmKey), caCerts.data(), lengthOf(caCerts), &pfx.data, &pfx.length);
    }

    Blob signCert, signKey, kmCert, kmKey;
    Blob caCerts = tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")});
};

// A user's items with a key beside a certificate that is not its own, or beside none, each with
// what it shows.
inline std::vector<std::pair<std::string, PfxInputs>> mismatchedPfxInputs(const std::string& user) {
    const PfxInputs own(user);
    const auto with = [&](const Blob& signKey, const Blob& kmCert, const Blob& kmKey) {
        PfxInputs inputs = own;
        inputs.signKey = signKey;
        inputs.kmCert = kmCert;
        inputs.kmKey = kmKey;
        return inputs;
    };
    return {
        {"the key-management key with the signing certificate", with(own.kmKey, {}, {})},
        {"that, and the key-management certificate", with(own.kmKey, own.kmCert, {})},
        {"the two pairs crossed", with(own.kmKey, own.kmCert, own.signKey)},
        {"the key-management key without its certificate", with(own.signKey, {}, own.kmKey)},
    };
}

struct PfxOutputs {
    // Calls a function whose last arguments are the PFX and the five items.
    template <class Function, class... First>
    auto unpack(const Blob& pfx, Function function, First&&... first) {
        return function(first..., pfx.data(), lengthOf(pfx), &signCert.data, &signCert.length,
                        &signKey.data, &signKey.length, &kmCert.data, &kmCert.length, &kmKey.data,
                        &kmKey.length, &caCerts.data, &caCerts.length);
    }

    void expectAllOf(const std::string& user) const {
        EXPECT_EQ(signCert.bytes(), pkiFile(user + "-sign.der"));
        EXPECT_EQ(opened(signKey.bytes()), pkiFile(user + "-sign.p8"));
        EXPECT_EQ(kmCert.bytes(), pkiFile(user + "-km.der"));
        EXPECT_EQ(opened(kmKey.bytes()), pkiFile(user + "-km.p8"));
        EXPECT_EQ(caCerts.bytes(), rootAndCa());
    }

    BytesOutput signCert, signKey, kmCert, kmKey, caCerts;
};

}  // namespace vrpki::test
