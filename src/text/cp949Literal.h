#pragma once

#include <algorithm>

#include "text/cp949.h"
#include "text/cp949Table.h"

namespace vrpki::cp949 {

inline constexpr int kFirstLead = 0x81;
inline constexpr int kFirstTrail = 0x41;
inline constexpr int kLastByte = 0xFE;

constexpr const char16_t* tableEntry(int lead, int trail) {
    return kTable + (lead - kFirstLead) * (kLastByte - kFirstTrail + 1) + (trail - kFirstTrail);
}

// A UTF-8 literal of ASCII and the 2,350 everyday syllables, turned into CP949 by the compiler.
// Any other character stops the compilation.
template <size_t Size>
struct Literal {
    consteval Literal(const char (&utf8)[Size]) {
        for (std::string_view rest(utf8, Size - 1); !rest.empty();) {
            if (rest[0] & 0x80) {
                appendSyllable(utf8::readThreeBytes(rest).value());
                rest.remove_prefix(3);
            } else {
                text[length++] = rest[0];
                rest.remove_prefix(1);
            }
        }
    }

    // These syllables stand in Unicode order, from B0A1 to C8FE.
    consteval void appendSyllable(char16_t syllable) {
        constexpr int kRowStart = 0xA1;
        int lead = 0xB0;
        while (lead < 0xC8 && *tableEntry(lead, kLastByte) < syllable) ++lead;
        const char16_t* row = tableEntry(lead, kRowStart);
        const char16_t* found = std::lower_bound(row, tableEntry(lead, kLastByte), syllable);
        if (*found != syllable) throw "not an everyday Hangul syllable";
        text[length++] = static_cast<char>(lead);
        text[length++] = static_cast<char>(kRowStart + (found - row));
    }

    char text[Size]{};
    size_t length = 0;
};

}  // namespace vrpki::cp949

namespace vrpki {

// "한글"_cp949 is the text in CP949; a NUL follows it.
template <cp949::Literal literal>
consteval std::string_view operator""_cp949() {
    return {literal.text, literal.length};
}

}  // namespace vrpki
