#pragma once

#include <optional>
#include <random>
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

// What a caller might hand over for a PrivateKeyInfo by mistake, each with what it is.
inline std::vector<std::pair<std::string, Blob>> notKeyInfos() {
    std::mt19937 generator(50);
    Blob arbitrary(50);
    for (uint8_t& byte : arbitrary) byte = static_cast<uint8_t>(generator());
    return {
        {"an empty SEQUENCE", unhex("3000")},
        {"50 arbitrary bytes", arbitrary},
        {"a PKCS #1 RSAPrivateKey", pkiFile("bob-sign.rsa")},
    };
}

// A file of the test PKI by its stem and extension; no bytes for the stem "".
inline Blob pkiFileOf(const std::string& stem, const std::string& extension) {
    return stem.empty() ? Blob() : pkiFile(stem + extension);
}

inline std::vector<Blob> filesOf(const std::vector<std::string>& stems) {
    std::vector<Blob> files;
    for (const std::string& stem : stems) files.push_back(pkiFile(stem + ".der"));
    return files;
}

// Items of the test PKI for the places of a PFX, by the stems of their files ("" for none): the
// pair in the signing place, and the certificate and the key in the key-management place.
struct PfxStems {
    std::string sign, kmCert, kmKey;
};

// The five items for a PFX; a user's, with the CA's certificate before the root's.
struct PfxInputs {
    PfxInputs(const PfxStems& stems, const std::vector<std::string>& cas)
        : signCert(pkiFileOf(stems.sign, ".der")),
          signKey(pkiFileOf(stems.sign, ".key")),
          kmCert(pkiFileOf(stems.kmCert, ".der")),
          kmKey(pkiFileOf(stems.kmKey, ".key")),
          caCerts(cas.empty() ? Blob() : tlv(0x30, filesOf(cas))) {}

    explicit PfxInputs(const std::string& user)
        : PfxInputs({user + "-sign", user + "-km", user + "-km"}, {"ca", "root"}) {}

    // Calls a function whose last arguments are the five items and the PFX.
    template <class Function, class... First>
    auto pack(BytesOutput& pfx, Function function, First&&... first) const {
        return function(first..., signCert.data(), lengthOf(signCert), signKey.data(),
                        lengthOf(signKey), kmCert.data(), lengthOf(kmCert), kmKey.data(),
                        lengthOf(kmKey), caCerts.data(), lengthOf(caCerts), &pfx.data, &pfx.length);
    }

    Blob signCert, signKey, kmCert, kmKey, caCerts;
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

// What a caller may give for a PFX, and where its reader then puts each item; nowhere for a shape
// that the maker refuses, as its reader would refuse it or put an item elsewhere.
struct PfxShape {
    std::string what;
    PfxStems given;
    std::optional<PfxStems> readBack;
    std::vector<std::string> cas = {"ca", "root"};

    PfxInputs inputs() const { return {given, cas}; }
};

inline std::vector<PfxShape> pfxShapes() {
    const PfxStems signing = {"alice-sign", "", ""};
    const PfxStems both = {"alice-sign", "alice-km", "alice-km"};
    const PfxStems withKmCert = {"alice-sign", "alice-km", ""};
    return {
        {"the signing pair", signing, signing},
        {"the signing pair without the CA certificates", signing, signing, {}},
        {"both pairs", both, both},
        {"the signing pair and the key-management certificate", withKmCert, withKmCert},
        {"the key-management pair in the signing place",
         {"alice-km", "", ""},
         PfxStems{"", "alice-km", "alice-km"}},

        {"the same pair in both places", {"alice-sign", "alice-sign", "alice-sign"}, {}},
        {"the signing certificate in both places", {"alice-sign", "alice-sign", ""}, {}},
        {"the pairs in each other's places", {"alice-km", "alice-sign", "alice-sign"}, {}},
        {"two signing pairs of two people", {"alice-sign", "bob-sign", "bob-sign"}, {}},
        {"two key-management pairs of two people", {"alice-km", "bob-km", "bob-km"}, {}},
        {"the CA's pair in the signing place", {"ca", "", ""}, {}},
        {"the CA's pair in the key-management place", {"alice-sign", "ca", "ca"}, {}},
        {"the CA's certificate in the key-management place", {"alice-sign", "ca", ""}, {}},
        {"the root's pair in the signing place", {"root", "", ""}, {}},
        {"the root's pair in the key-management place", {"alice-sign", "root", "root"}, {}},
        {"a signing certificate among the CA certificates",
         {"alice-km", "", ""},
         {},
         {"ca", "bob-sign"}},
        {"the CA's certificate twice among the CA certificates", signing, {}, {"ca", "ca"}},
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

    // Each certificate with its own key, if any, in the places of the stems.
    void expectPairs(const PfxStems& stems) const {
        EXPECT_EQ(signCert.bytes(), pkiFileOf(stems.sign, ".der"));
        EXPECT_EQ(opened(signKey.bytes()), pkiFileOf(stems.sign, ".p8"));
        EXPECT_EQ(kmCert.bytes(), pkiFileOf(stems.kmCert, ".der"));
        EXPECT_EQ(opened(kmKey.bytes()), pkiFileOf(stems.kmKey, ".p8"));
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
