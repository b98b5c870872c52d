#pragma once

#include "asn1/OctetArray.h"

namespace vrpki {

// What the revokedCertificates of a CRL say about one serial number.
struct [[nodiscard]] Revocation {
    enum class Status { kUnreadable, kNotListed, kListed };

    // Stands for the reason 0 and for no reason, so that 0 is free to mean "not listed".
    static constexpr int kUnspecified = -1;

    Status status = Status::kUnreadable;
    int reason = kUnspecified;  // else the CRLReason, from 1 to 255
    OctetArray date{};          // the DER of a Time
};

// One pass that allocates nothing before the entry is found. A serial is "not listed" only when
// every entry could be read.
Revocation findRevocation(const OctetArray& revokedCertificates, Bytes serialNumber);

}  // namespace vrpki
