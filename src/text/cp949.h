#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Look-ups in code page 949. A code is its lead byte times 256 plus its trail byte.
namespace vrpki::cp949 {

// Both give 0 where the code page has no mapping.
char16_t toUnicode(uint16_t code);
uint16_t fromUnicode(char16_t character);

constexpr bool isHangulSyllable(char16_t character) {
    return character >= u'가' && character <= u'힣';
}

inline void appendCode(std::string& text, uint16_t code) {
    text += static_cast<char>(code >> 8);
    text += static_cast<char>(code);
}

// The longest beginning of a text that fits `size` bytes and cuts no character in two.
std::string_view cut(std::string_view text, size_t size);

}  // namespace vrpki::cp949

namespace vrpki::utf8 {

// As cp949::cut.
constexpr std::string_view cut(std::string_view text, size_t size) {
    while (size > 0 && size < text.size() && (text[size] & 0xC0) == 0x80) --size;
    return text.substr(0, size);
}

// The character of the three-byte sequence that starts the text, if one does.
constexpr std::optional<char16_t> readThreeBytes(std::string_view text) {
    if (text.size() < 3 || (text[0] & 0xF0) != 0xE0 || (text[1] & 0xC0) != 0x80 ||
        (text[2] & 0xC0) != 0x80) {
        return {};
    }
    return static_cast<char16_t>((text[0] & 0x0F) << 12 | (text[1] & 0x3F) << 6 | (text[2] & 0x3F));
}

}  // namespace vrpki::utf8
