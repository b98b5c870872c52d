#pragma once

#include <sstream>

#include "support/ciphers.h"
#include "support/files.h"

// RSA keys and blocks for the tests of the public functions.
namespace vrpki::test {

// A line of tests/data/rsa/: a private key, its public key, a message and its block.
struct RsaVector {
    Blob privateKey, publicKey, message, block;
};

// signatures.txt and encryptions.txt hold keys of 1,024, 1,025, 1,031, 1,536 and 2,048 bits,
// wycheproof.txt five of 1,024 and eight of 2,048; its messages are the DigestInfos that are
// signed.
inline std::vector<RsaVector> rsaVectors(const std::string& name) {
    std::istringstream lines(std::string(asText(fixture("rsa/" + name))));
    std::vector<RsaVector> vectors;
    for (std::string privateKey, publicKey, message, block;
         lines >> privateKey >> publicKey >> message >> block;) {
        vectors.push_back({unhex(privateKey), unhex(publicKey), unhex(message), unhex(block)});
    }
    EXPECT_EQ(vectors.size(), name == "wycheproof.txt" ? 13u : 5u);
    return vectors;
}

inline constexpr size_t kRsa1536 = 3;

// The RSAPublicKey in a certificate.
inline Blob publicKeyOf(const Blob& cert) {
    Context context;
    TextOutput algorithm;
    BytesOutput key;
    EXPECT_EQ(VRPK_GetCertPublicKeyInfoFromCert(context, cert.data(), lengthOf(cert),
                                                &algorithm.data, &key.data, &key.length),
              0u);
    return key.bytes();
}

// The DigestInfo of the data, with the DER that RFC 8017 gives for each ApiHashAlgorithm.
inline Blob digestInfoOf(int32_t hash, const Blob& data) {
    const std::pair<int32_t, std::string_view> prefixes[] = {
        {VRPK_HASH_SHA1, "3021300906052b0e03021a05000414"},
        {VRPK_HASH_SHA256, "3031300d060960864801650304020105000420"},
        {VRPK_HASH_SHA384, "3041300d060960864801650304020205000430"},
        {VRPK_HASH_SHA512, "3051300d060960864801650304020305000440"},
        {VRPK_HASH_MD5, "3020300c06082a864886f70d020505000410"},
    };
    for (const auto& [selector, prefix] : prefixes) {
        if (selector != hash) continue;
        Blob info = unhex(prefix);
        const Blob digest = digestOf(hash, data);
        info.insert(info.end(), digest.begin(), digest.end());
        return info;
    }
    ADD_FAILURE() << "no DigestInfo for " << hash;
    return {};
}

// What a signature opens to with the public key.
inline Blob openedWith(const Blob& publicKey, const Blob& signature) {
    return outputOf(VRPK_RSAKeyDecryption, Context(), publicKey.data(), lengthOf(publicKey),
                    signature.data(), lengthOf(signature));
}

}  // namespace vrpki::test
