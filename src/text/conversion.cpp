#include "text/conversion.h"

#include <algorithm>

#include "text/cp949.h"

namespace vrpki {
namespace {

constexpr uint16_t kFirstCode = 0x8141;
constexpr uint16_t kLastCode = 0xFEFE;

// The code page gained these late, and older peers do not know them.
constexpr std::u16string_view kLateAdditions = u"€®";

// What is mapped from UTF-8, as far as the code page holds it.
constexpr std::u16string_view kTwoByteSymbols = u"\u00A8\u00AD°²³·¹˚Φπ";
constexpr std::u16string_view kThreeByteSymbols =
    u"―‘’“”‥…‰′″※⁴℃℉ℓ\u2126\u212B∑√∼\u3000。〃〈〉【】〔〕㈜㉿㎍㎛㎶㏄㏆㏈㏊￠￡￥￦";
constexpr struct {
    char16_t first;
    char16_t last;
} kThreeByteRanges[] = {
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0x3131, 0x318E},  // Hangul letters
    {0x4E00, 0x9FA5},  // Hanja
    {0xF900, 0xFA6A},  // compatibility Hanja
    {0xFF01, 0xFF5E},  // full-width ASCII
    {0x2160, 0x2169},  // Roman numerals
    {0x2170, 0x2179},  // small Roman numerals
    {0x3395, 0x3398},  // units of capacity
    {0x339F, 0x33A8},  // units of area, volume and speed
    {0x33AE, 0x33B0},  // units of rotation and time
};

bool contains(std::u16string_view set, char16_t character) {
    return set.find(character) != std::u16string_view::npos;
}

void appendUtf8(std::string& text, char16_t character) {
    if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (character & 0x3F));
}

// Both give the code of the character that starts the text, or 0.

uint16_t codeOfTwoBytes(std::string_view text) {
    if (text.size() < 2 || (text[0] & 0xE0) != 0xC0 || (text[1] & 0xC0) != 0x80) return 0;
    const auto character = static_cast<char16_t>((text[0] & 0x1F) << 6 | (text[1] & 0x3F));
    return contains(kTwoByteSymbols, character) ? cp949::fromUnicode(character) : 0;
}

uint16_t codeOfThreeBytes(std::string_view text) {
    const char16_t character = utf8::readThreeBytes(text).value_or(0);
    const auto holdsIt = [&](auto range) {
        return character >= range.first && character <= range.last;
    };
    const bool isMapped =
        std::ranges::any_of(kThreeByteRanges, holdsIt) || contains(kThreeByteSymbols, character);
    return isMapped ? cp949::fromUnicode(character) : 0;
}

}  // namespace

std::optional<std::string> cp949ToUtf8(std::string_view text) {
    std::string converted;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            converted += text[i];
            continue;
        }
        const auto trail = static_cast<uint8_t>(++i < text.size() ? text[i] : 0);
        const auto code = static_cast<uint16_t>(lead << 8 | trail);
        if (code < kFirstCode || code > kLastCode) return {};
        const char16_t character = cp949::toUnicode(code);
        if (character == 0 || contains(kLateAdditions, character)) {
            converted += '?';
        } else {
            appendUtf8(converted, character);
        }
    }
    return converted;
}

std::string utf8ToCp949(std::string_view text) {
    std::string converted;
    while (!text.empty()) {
        size_t size = 1;
        if (!(text[0] & 0x80)) {
            converted += text[0];
        } else if (const uint16_t ofThree = codeOfThreeBytes(text)) {
            cp949::appendCode(converted, ofThree);
            size = 3;
        } else if (const uint16_t ofTwo = codeOfTwoBytes(text)) {
            cp949::appendCode(converted, ofTwo);
            size = 2;
        } else {
            converted += '?';
        }
        text.remove_prefix(size);
    }
    return converted;
}

}  // namespace vrpki
