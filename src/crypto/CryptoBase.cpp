#include "crypto/CryptoBase.h"

namespace vrpki {
namespace {

size_t trailingRun(Bytes data) {
    return std::find_if(data.rbegin(), data.rend(), [&](uint8_t x) { return x != data.back(); }) -
           data.rbegin();
}

// These paddings do not state their length. A run of any byte counts as one, so data that ends
// in the filler loses those bytes too.
size_t uncountedPadSize(Bytes data, uint8_t loneFiller) {
    const size_t run = trailingRun(data);
    return run > 1 || data.back() == loneFiller ? run : 0;
}

size_t padSize(Bytes data, CryptoPadding padding) {
    using enum CryptoPadding;
    switch (padding) {
        case kZeros:
        case kTls: return uncountedPadSize(data, 0x00);
        case kAlternatingBits: return uncountedPadSize(data, 0x55);
        case kOnes: return uncountedPadSize(data, 0xff);
        case kPkcs5:
        case kPkcs7:
        case kPem: return trailingRun(data) >= data.back() ? data.back() : 0;
        default: return 0;
    }
}

}  // namespace

Bytes CryptoBase::removePadding(Bytes data, CryptoPadding padding) {
    return data.empty() ? data : data.first(data.size() - padSize(data, padding));
}

}  // namespace vrpki
