#pragma once

#include <optional>
#include <variant>

#include "crypto/CryptoBase.h"
#include "crypto/primitives/hashes.h"

namespace vrpki {

// Message digests: SHA-0, SHA-1, SHA-256, SHA-384, SHA-512, HAS-160 and MD5.
class CryptoHash : public CryptoBase {
public:
    static constexpr size_t kMaxDigestSize = Sha512::kDigestSize;

    [[nodiscard]] bool digest(CryptoAlgorithmId algorithm, const OctetArray& input,
                              OctetArray& output);

    // The raw-buffer layer. Unlike digest it takes an empty message.
    [[nodiscard]] bool selectAlgorithm(CryptoAlgorithmId algorithm);
    [[nodiscard]] bool init(CryptoAlgorithmId algorithm) { return selectAlgorithm(algorithm); }
    [[nodiscard]] bool update(Bytes data);
    [[nodiscard]] bool finalize(MutableBytes output, size_t& length);
    [[nodiscard]] bool hash(CryptoAlgorithmId algorithm, MutableBytes output, size_t& length,
                            Bytes data);

private:
    std::optional<std::variant<Sha0, Sha1, Sha256, Sha384, Sha512, Has160, Md5>> running_;
};

}  // namespace vrpki
