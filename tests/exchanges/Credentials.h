#pragma once

#include "support/TestCa.h"

namespace vrpki::test {

inline constexpr const char* kPassword = "correct-horse-7";

// A length that no call writes.
inline constexpr uint32_t kUntouched = 0xABCDEF;

// The five outputs of an issue or a renewal.
struct Credentials {
    Credentials() {
        for (BytesOutput* output : all()) output->length = kUntouched;
    }

    // Calls the function with the arguments, and then these outputs.
    auto fill(auto function, auto... arguments) {
        return function(arguments..., &signCert.data, &signCert.length, &signKey.data,
                        &signKey.length, &kmCert.data, &kmCert.length, &kmKey.data, &kmKey.length,
                        &caPubs.data, &caPubs.length);
    }

    bool untouched() {
        return std::ranges::all_of(all(), [](const BytesOutput* output) {
            return !output->data && output->length == kUntouched;
        });
    }

    std::array<BytesOutput*, 5> all() { return {&signCert, &signKey, &kmCert, &kmKey, &caPubs}; }

    BytesOutput signCert;
    BytesOutput signKey;
    BytesOutput kmCert;
    BytesOutput kmKey;
    BytesOutput caPubs;
};

// By the identifiers in the EncryptedPrivateKeyInfo.
inline std::string schemeOf(const BytesOutput& key) {
    const std::string head = hex(key.bytes()).substr(0, 160);
    const auto names = [&](const char* oid) { return head.find(oid) != std::string::npos; };
    if (names("06082a831a8c9a44010f")) return "NPKI SEED";
    if (!names("06092a864886f70d01050d")) return "unknown";
    if (names("06082a831a8c9a440104")) return "PBES2 SEED";
    return names("06082a864886f70d0307") ? "PBES2 Triple DES" : "unknown";
}

}  // namespace vrpki::test
