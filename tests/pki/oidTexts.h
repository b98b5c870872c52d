#pragma once

#include <string>
#include <vector>

#include "asn1/oids.h"
#include "asn1/values.h"
#include "support/octets.h"

namespace vrpki::test {

inline Blob oidOf(oid::Text text) {
    return blob(encodeOid(text));
}

// An identifier of exactly `size` characters that begins as `known`. Its further arcs are few and
// large, so that it can still be written.
inline std::string oidOfSize(oid::Text known, size_t size) {
    std::string text(known);
    size_t missing = size - text.size();
    for (size_t arcs = (missing + 10) / 11; arcs > 0; --arcs) {
        const size_t part = missing / arcs;  // a dot and up to ten digits
        text.append(".1").append(part - 2, '0');
        missing -= part;
    }
    return text;
}

// Identifiers that begin as `known` but that DER cannot hold as they are written: one of more than
// ten arcs, and one with an arc of 2^31.
inline std::vector<std::string> unwritableOids(oid::Text known) {
    return {std::string(known) + ".1.1.1.1.1.1.1.1.1", std::string(known) + ".2147483648"};
}

}  // namespace vrpki::test
