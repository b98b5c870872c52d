#include "text/hex.h"

namespace vrpki {

std::string toHex(Bytes bytes, HexCase letters) {
    const char* digits = letters == HexCase::kLower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace vrpki
