/*
 * Declares the class that gives a MAC function its key, feeds it data in pieces or at once, and
 * hands out or compares the result.
 */
#pragma once

#include <optional>
#include <variant>

#include "crypto/CryptoBase.h"
#include "crypto/primitives/DesMac.h"
#include "crypto/primitives/Hmac.h"

namespace vrpki {

// Message authentication codes: HMAC-SHA1 and the DES CBC-MAC.
class CryptoMAC : public CryptoBase {
public:
    [[nodiscard]] bool generateMAC(CryptoAlgorithmId algorithm, const OctetArray& key,
                                   const OctetArray& data, OctetArray& output);

    // A MAC that merely differs leaves no error code.
    [[nodiscard]] bool verifyMAC(CryptoAlgorithmId algorithm, const OctetArray& key,
                                 const OctetArray& data, const OctetArray& expected);

    // The raw-buffer layer.
    [[nodiscard]] bool selectAlgorithm(CryptoAlgorithmId algorithm);
    [[nodiscard]] bool init(Bytes key, CryptoAlgorithmId algorithm);
    [[nodiscard]] bool update(Bytes data);
    [[nodiscard]] bool finalize(MutableBytes output, size_t& length);
    // Ends the message as finalize does. The expected MAC must be at least as long as the computed
    // one.
    [[nodiscard]] bool verifyFinalize(Bytes expected);
    [[nodiscard]] bool mac(Bytes key, CryptoAlgorithmId algorithm, MutableBytes output,
                           size_t& length, Bytes data);
    [[nodiscard]] bool macAndVerify(Bytes key, CryptoAlgorithmId algorithm, Bytes expected,
                                    Bytes data);

private:
    // Filled by init and cleared by selectAlgorithm, which init calls first, so a failed init
    // leaves no function with an earlier key behind.
    std::optional<std::variant<HmacSha1, DesMac>> running_;
};

}  // namespace vrpki
