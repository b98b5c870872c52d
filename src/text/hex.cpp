/*
 * Writes bytes as hex digits and reads them back in three ways that differ in strictness: at a
 * foreign character hexNumber gives up, fromHexPairs ends the pair, and fromSeparatedHex
 * calculates with it.
 */
#include "text/hex.h"

namespace vrpki {
namespace {

constexpr bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Gives some number for any character.
constexpr int digitValue(char c) {
    // The cast makes bytes from 0x80 up negative whether or not char is signed, so results agree
    // between platforms.
    const auto code = static_cast<int8_t>(c);
    if (code <= '9') return code - '0';
    return code - (code <= 'Z' ? 'A' : 'a') + 10;
}

}  // namespace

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

std::optional<uint32_t> hexNumber(std::string_view digits) {
    uint32_t number = 0;
    for (const char digit : digits) {
        if (!isHexDigit(digit)) return {};
        number = number << 4 | digitValue(digit);
    }
    return number;
}

void fromHexPairs(std::string_view text, MutableBytes bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view pair = text.substr(2 * i, 2);
        const std::string_view digits(pair.begin(), std::ranges::find_if_not(pair, isHexDigit));
        // There is always a value here, since digits holds hex digits alone: "4G" gives 4, and
        // "G4" leaves no digits and gives 0.
        bytes[i] = static_cast<uint8_t>(*hexNumber(digits));
    }
}

size_t fromSeparatedHex(std::string_view text, uint8_t* bytes) {
    size_t digits = 0;
    int high = 0;
    for (const char c : text) {
        if (c == ' ' || c == ',') continue;
        if (digits % 2 == 0) {
            high = digitValue(c);
        } else {
            // The first digit is kept in high across separators, so "1,2" gives the one byte 0x12.
            bytes[digits / 2] = static_cast<uint8_t>(high * 16 + digitValue(c));
        }
        ++digits;
    }
    return digits / 2;
}

}  // namespace vrpki
