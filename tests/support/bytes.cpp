#include "support/bytes.h"

#include <cstdio>

namespace vrpki::test {

Blob unhex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    Blob bytes;
    for (size_t i = 0; i < packed.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(packed.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string hex(Bytes bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

Blob tlv(uint8_t tag, const std::vector<Blob>& parts) {
    Blob content;
    for (const Blob& part : parts) content.insert(content.end(), part.begin(), part.end());

    Blob length;
    for (size_t rest = content.size(); rest != 0 || length.empty(); rest >>= 8) {
        length.insert(length.begin(), static_cast<uint8_t>(rest));
    }
    Blob element{tag};
    if (content.size() >= 0x80) element.push_back(static_cast<uint8_t>(0x80 + length.size()));
    element.insert(element.end(), length.begin(), length.end());
    element.insert(element.end(), content.begin(), content.end());
    return element;
}

}  // namespace vrpki::test
