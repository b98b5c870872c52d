#include <cstring>

#include "source_vrpk/VRUtil.h"
#include "text/ascii.h"
#include "text/callerText.h"
#include "text/hex.h"

using namespace vrpki;

namespace {

OctetArray bytesOfPairs(std::string_view text, size_t count) {
    return OctetArray::build(count, [&](MutableBytes bytes) { fromHexPairs(text, bytes); });
}

std::string reverseComponents(std::string_view text, char separator) {
    std::string reversed;
    for (size_t last; (last = text.rfind(separator)) != std::string_view::npos;
         text = text.substr(0, last)) {
        reversed += text.substr(last + 1);
        reversed += separator;
    }
    return reversed += text;
}

}  // namespace

int32_t VRPK_BinToHexASCii(char* text, const uint8_t* bytes, int32_t count) {
    if (!text || (!bytes && count > 0)) return VRPK_E_UTILITY;
    return withoutContext(
        [&] {
            copyToBuffer(text, toHex(input(bytes, count), HexCase::kUpper));
            return int64_t{2} * count;
        },
        VRPK_E_UTILITY);
}

void VRPK_bin2str(const uint8_t* bytes, int32_t count, char** text) {
    if (!text) return;
    *text = nullptr;
    if (!bytes && count > 0) return;
    withoutContext([&] { return handOver(toHex(input(bytes, count), HexCase::kLower), text); });
}

int32_t VRPK_HexASCiiToBin(uint8_t* bytes, const char* text, int32_t length) {
    if (anyNull(bytes, text)) return VRPK_E_UTILITY;
    const size_t count = fromSeparatedHex(input(text, length).text(), bytes);
    bytes[count] = 0;
    return static_cast<int32_t>(count);
}

int32_t Hexastr2bin(const char* text, int32_t length, uint8_t** bytes) {
    if (!bytes) return VRPK_E_UTILITY;
    *bytes = nullptr;
    if (!text) return VRPK_E_UTILITY;
    const int32_t count = std::max(length / 2, 0);
    return withoutContext(
        [&] {
            handOver(bytesOfPairs(input(text, length).text(), count), bytes);
            return count - 1;
        },
        VRPK_E_UTILITY);
}

int32_t VRPK_str2bin(const char* text, uint8_t** bytes, uint32_t* length) {
    if (anyNull(text, bytes, length)) return VRPK_E_INVALID_PARAMETER;
    const std::string_view digits = text;
    return withoutContext([&] {
        return handOver(bytesOfPairs(digits, (digits.size() + 1) / 2), {bytes, length});
    });
}

uint32_t VRPK_Change_hexTo_dec(const char* text) {
    return text ? hexNumber(text).value_or(0) : 0;
}

char* VRPK_str2upr(const char* text) {
    char* upper = nullptr;
    if (text) withoutContext([&] { return handOver(toUpper(text), &upper); });
    return upper;
}

int32_t TokenReverseStr(const char* text, char separator, char* output) {
    if (anyNull(text, output)) return VRPK_E_INVALID_PARAMETER;
    return withoutContext([&] {
        copyToBuffer(output + std::strlen(output), reverseComponents(text, separator));
        return kOk;
    });
}
