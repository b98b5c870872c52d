#pragma once

#include "pki/certificates.h"
#include "source_vrpk/CoreCall.h"

namespace vrpki {

// Fourteen digits. Certificates and CRLs are read in Korean time, so the present is too.
std::string presentKoreanTime();

// Whether the present lies in the period, both ends included.
[[nodiscard]] uint32_t checkValidity(CoreCall& call, const DecodedCertificate& certificate);
[[nodiscard]] uint32_t checkCrlValidity(CoreCall& call, const OctetArray& crl);

}  // namespace vrpki
