#pragma once

#include <ostream>

#include "asn1/OctetArray.h"
#include "support/bytes.h"

// For the tests that reach below the public functions.
namespace vrpki {

inline void PrintTo(const OctetArray& octets, std::ostream* out) {
    *out << test::hex(octets);
}

namespace test {

inline OctetArray octets(std::string_view hexDigits) {
    return OctetArray(unhex(hexDigits));
}

inline OctetArray sequenceOf(std::string_view hexFields) {
    return OctetArray(tlv(0x30, {unhex(hexFields)}));
}

}  // namespace test
}  // namespace vrpki
