#pragma once

#include <array>
#include <stdexcept>

#include "support/api.h"

namespace vrpki::test {

// VRCK_VerifyCertificateCrl over at most 15 certificates given user first, with one CRL, and the
// address of the date's pointer as it is given. It allocates nothing, so that it can run where
// memory runs out.
inline uint32_t verifyGivenChain(Context& context, const std::vector<Blob>& certs, const Blob& crl,
                                 int32_t mode, char** date) {
    std::array<const uint8_t*, 16> items{};
    std::array<uint32_t, 16> lengths{};
    if (certs.size() >= items.size()) throw std::length_error("too many certificates");
    for (size_t i = 0; i < certs.size(); ++i) {
        items[i] = certs[i].data();
        lengths[i] = lengthOf(certs[i]);
    }
    const uint8_t* crls[] = {crl.data()};
    const uint32_t crlLengths[] = {lengthOf(crl)};
    return VRCK_VerifyCertificateCrl(context, items.data(), lengths.data(), crls, crlLengths,
                                     nullptr, mode, date);
}

// The date of a revocation, if the call gives one, replaces what date held.
inline uint32_t verifyGivenChain(Context& context, const std::vector<Blob>& certs, const Blob& crl,
                                 int32_t mode, TextOutput& date) {
    VRPK_Free(&date.data);
    return verifyGivenChain(context, certs, crl, mode, &date.data);
}

}  // namespace vrpki::test
