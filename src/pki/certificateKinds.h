#pragma once

#include "asn1/OctetArray.h"

namespace vrpki {

enum class CertificateClass {
    kOther = -1,  // also a certificate that cannot be read
    kSigning = 1,
    kKeyEncipherment = 2,
    kSelfIssued = 4,
};

// Tells by its names and its key usage what a certificate is for.
CertificateClass ClassifyCertificate(const OctetArray& certificate);

// Splits a SEQUENCE of two CA certificates so that the national root comes first. Only the first
// element is looked at: unless it is that root, the other is taken to be.
// Returns 0, or -1 with the outputs untouched.
int OrderRootCaPair(const OctetArray& pair, OctetArray& first, OctetArray& second);

}  // namespace vrpki
