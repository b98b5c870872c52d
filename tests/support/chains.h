#pragma once

#include "support/api.h"

namespace vrpki::test {

// VRCK_VerifyCertificateCrl over certificates given user first, with one CRL. The date of a
// revocation, if the call gives one, replaces what date held.
inline uint32_t verifyGivenChain(Context& context, const std::vector<Blob>& certs, const Blob& crl,
                                 int32_t mode, TextOutput& date) {
    std::vector<const uint8_t*> items;
    std::vector<uint32_t> lengths;
    for (const Blob& cert : certs) {
        items.push_back(cert.data());
        lengths.push_back(lengthOf(cert));
    }
    lengths.push_back(0);
    const uint8_t* crls[] = {crl.data()};
    const uint32_t crlLengths[] = {lengthOf(crl)};
    VRPK_Free(&date.data);
    return VRCK_VerifyCertificateCrl(context, items.data(), lengths.data(), crls, crlLengths,
                                     nullptr, mode, &date.data);
}

}  // namespace vrpki::test
