#include "text/base64.h"

#include <array>

namespace vrpki::base64 {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What a character is if it is not a digit, whose values are below these.
enum : uint8_t { kPadding = 64, kSkipped, kHyphen, kForeign };

constexpr auto kValues = [] {
    std::array<uint8_t, 256> values;
    values.fill(kForeign);
    for (size_t value = 0; value < kAlphabet.size(); ++value) {
        values[kAlphabet[value]] = static_cast<uint8_t>(value);
    }
    for (const char c : {' ', '\r', '\n', '\0'}) values[c] = kSkipped;
    values['='] = kPadding;
    values['-'] = kHyphen;
    return values;
}();

uint32_t valueOf(char c) {
    return kValues[static_cast<uint8_t>(c)];
}

void putDigits(uint32_t group, uint8_t* text) {
    for (int i = 0; i < 4; ++i) text[i] = kAlphabet[group >> (18 - 6 * i) & 0x3F];
}

void putBytes(uint32_t group, uint8_t* data) {
    for (int i = 0; i < 3; ++i) data[i] = static_cast<uint8_t>(group >> (16 - 8 * i));
}

bool skip(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found) text.remove_prefix(prefix.size());
    return found;
}

// Skips a boundary line or a lone hyphen. The letters of an unknown label would pass for digits.
bool skipHyphens(std::string_view& text) {
    if (!skip(text, "-----BEGIN ") && !skip(text, "-----END ")) return skip(text, "-");
    return skip(text, "CERTIFICATE-----") || skip(text, "X509 CERTIFICATE-----") ||
           skip(text, "RSA PRIVATE KEY-----");
}

// The quick way through most of a text: whole groups of nothing but digits.
uint8_t* decodePlainGroups(std::string_view& text, uint8_t* data) {
    std::string_view rest = text;
    for (; rest.size() >= 4; rest.remove_prefix(4), data += 3) {
        const uint32_t a = valueOf(rest[0]);
        const uint32_t b = valueOf(rest[1]);
        const uint32_t c = valueOf(rest[2]);
        const uint32_t d = valueOf(rest[3]);
        if ((a | b | c | d) >= kPadding) break;
        putBytes(a << 18 | b << 12 | c << 6 | d, data);
    }
    text = rest;
    return data;
}

}  // namespace

void encode(Bytes data, MutableBytes text) {
    uint8_t* next = text.data();
    for (; data.size() >= 3; data = data.subspan(3), next += 4) {
        putDigits(data[0] << 16 | data[1] << 8 | data[2], next);
    }
    if (data.empty()) return;
    putDigits(data[0] << 16 | (data.size() == 2 ? data[1] << 8 : 0), next);
    std::fill(next + data.size() + 1, next + 4, '=');
}

std::optional<size_t> decode(std::string_view text, MutableBytes data) {
    uint8_t* next = data.data();
    uint32_t group = 0;
    size_t digits = 0;
    size_t padding = 0;
    while (!text.empty()) {
        const uint32_t value = valueOf(text[0]);
        if (value == kForeign) return {};
        if (value == kHyphen) {
            if (!skipHyphens(text)) return {};
            continue;
        }
        text.remove_prefix(1);
        if (value == kSkipped) continue;

        // Wherever it stands, '=' is a zero digit that takes one byte off the end.
        padding += value == kPadding;
        group = group << 6 | value % kPadding;
        if (++digits % 4 == 0) {
            putBytes(group, next);
            next = decodePlainGroups(text, next + 3);
        }
    }
    const auto size = static_cast<size_t>(next - data.data());
    return size - std::min(size, padding);
}

}  // namespace vrpki::base64
