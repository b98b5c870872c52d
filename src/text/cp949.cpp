/*
 * Looks characters up between CP949 and UTF-16 and cuts texts between characters; the reverse
 * table is inverted from the forward one at compile time.
 */
#include "text/cp949.h"

#include <array>

#include "text/cp949Literal.h"

namespace vrpki::cp949 {
namespace {

constexpr char16_t kUnmapped = u'\uFFFD';

constexpr auto kCodes = [] {
    std::array<uint16_t, 0x10000> codes{};
    for (int lead = kFirstLead; lead <= kLastByte; ++lead) {
        for (int trail = kFirstTrail; trail <= kLastByte; ++trail) {
            codes[*tableEntry(lead, trail)] = static_cast<uint16_t>(lead << 8 | trail);
        }
    }
    // Each gap in the forward table has written its code here, so the reset must follow the loops.
    codes[kUnmapped] = 0;
    return codes;
}();

}  // namespace

char16_t toUnicode(uint16_t code) {
    const int lead = code >> 8;
    const int trail = code & 0xFF;
    if (lead < kFirstLead || lead > kLastByte || trail < kFirstTrail || trail > kLastByte) return 0;
    const char16_t character = *tableEntry(lead, trail);
    return character == kUnmapped ? u'\0' : character;
}

uint16_t fromUnicode(char16_t character) {
    return kCodes[character];
}

std::string_view cut(std::string_view text, size_t size) {
    if (text.size() <= size) return text;
    for (size_t end = 0;;) {
        // No check against the text's end is needed, as end never exceeds size, which is below
        // text.size(). With size 3 and two double-byte characters, next is 2, then 4, and 2 bytes
        // are kept.
        const size_t next = end + (text[end] & 0x80 ? 2 : 1);
        if (next > size) return text.substr(0, end);
        end = next;
    }
}

}  // namespace vrpki::cp949
