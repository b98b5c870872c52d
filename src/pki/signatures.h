#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "asn1/OctetArray.h"
#include "asn1/oids.h"
#include "crypto/algorithms.h"

// RSA signatures of PKCS#1 v1.5, for all who make or check one.
namespace vrpki {

// A hash with its identifier as a digest algorithm and as part of a signature algorithm.
struct SignatureHash {
    CryptoAlgorithmId id;
    oid::Text digestOid;
    oid::Text signatureOid;
};

namespace hashes {
inline constexpr SignatureHash kMd5{CryptoAlgorithmId::kMd5, oid::kMd5, oid::kMd5WithRsa};
inline constexpr SignatureHash kSha1{CryptoAlgorithmId::kSha1, oid::kSha1, oid::kSha1WithRsa};
inline constexpr SignatureHash kSha256{CryptoAlgorithmId::kSha256, oid::kSha256,
                                       oid::kSha256WithRsa};
inline constexpr SignatureHash kSha384{CryptoAlgorithmId::kSha384, oid::kSha384,
                                       oid::kSha384WithRsa};
inline constexpr SignatureHash kSha512{CryptoAlgorithmId::kSha512, oid::kSha512,
                                       oid::kSha512WithRsa};
}  // namespace hashes

// How a text names a hash: by beginning as its identifier, or by being exactly that.
enum class OidMatch { kBeginning, kWhole };

// The first of the offered hashes that the text names.
std::optional<SignatureHash> hashOfDigestOid(oid::Text text,
                                             std::initializer_list<SignatureHash> offered,
                                             OidMatch match = OidMatch::kBeginning);
std::optional<SignatureHash> hashOfSignatureOid(oid::Text text,
                                                std::initializer_list<SignatureHash> offered,
                                                OidMatch match = OidMatch::kBeginning);

// Empty when hashing fails, as it does for no data.
OctetArray digestOf(CryptoAlgorithmId hash, const OctetArray& data);

// RSA-1024 or RSA-2048, by the content bytes of the modulus, with or without their sign byte.
std::optional<CryptoAlgorithmId> rsaSizeOf(Bytes modulus);

OctetArray encodeDigestInfo(oid::Text digestOid, const OctetArray& digest);

// The signature of a digest, or of data, under an RSAPrivateKey; empty on failure.
OctetArray signDigest(CryptoAlgorithmId rsaSize, const OctetArray& privateKey, oid::Text digestOid,
                      const OctetArray& digest);
OctetArray signMessage(CryptoAlgorithmId rsaSize, const OctetArray& privateKey,
                       const SignatureHash& hash, const OctetArray& data);

// What a signature holds, or why it holds nothing.
struct [[nodiscard]] SignedDigest {
    enum class Fault {
        kNone,
        kNoRsaPublicKey,
        kKeySize,
        kRsaFailed,  // the key is refused, or the signature is not one of this key
        kEmptyBlock,
        kNoDigestInfo,
    };

    bool ok() const { return fault == Fault::kNone; }

    // Never true after a fault, nor for the empty result of a failed hashing.
    [[nodiscard]] bool matches(const OctetArray& expectedDigest) const {
        return ok() && !digest.empty() && digest == expectedDigest;
    }

    Fault fault = Fault::kRsaFailed;
    std::string digestOid{};
    OctetArray digest{};
};

// Opens a signature with an RSAPublicKey, whose size the modulus tells unless the caller names it.
// The block must be exactly the DER of a DigestInfo with NULL or no parameters: any spare byte in
// it would be room to forge a signature under a small exponent.
SignedDigest openSignature(const OctetArray& publicKey, const OctetArray& signature);
SignedDigest openSignature(CryptoAlgorithmId rsaSize, const OctetArray& publicKey,
                           const OctetArray& signature);

// Whether the opened signature is one of this data, under the offered hash that it names itself.
[[nodiscard]] bool signs(const SignedDigest& opened, const OctetArray& data,
                         std::initializer_list<SignatureHash> offered,
                         OidMatch match = OidMatch::kBeginning);

}  // namespace vrpki
