#pragma once

#include "asn1/OctetArray.h"

// Where the reader of a PFX puts what it holds: the one rule that its maker follows too.
namespace vrpki {

// The items of a PFX, keys in the clear, in the places in which its reader hands them out. An empty
// item is absent.
struct PfxContent {
    OctetArray signCert{};
    OctetArray signKeyInfo{};
    OctetArray kmCert{};
    OctetArray kmKeyInfo{};
    OctetArray rootCert{};
    OctetArray caCert{};

    bool operator==(const PfxContent&) const = default;
};

enum class PfxPlace { kSigning, kKeyManagement, kRoot, kCa };

// Certificates are placed by key usage, a later one of a role in place of the earlier; then each
// key beside the certificate of its public key, the signing one first.
class PfxPlaces {
public:
    // A certificate for neither signing nor key management that is not self-issued is the CA's.
    PfxPlace putCertificate(const OctetArray& certificate);

    // Fails when neither certificate holds the key's public half, or when its place has a key
    // already.
    [[nodiscard]] bool putKey(OctetArray keyInfo);

    const PfxContent& content() const { return content_; }

private:
    PfxContent content_;
};

// Whether the reader of a PFX that holds these items, its bags in this order, gives each back where
// it stands: only the two of the CAs may change places, and a key-management pair, which a PFX
// without a signing pair holds in the signing place, comes back in its own.
[[nodiscard]] bool readsBackAsGiven(const PfxContent& given);

}  // namespace vrpki
