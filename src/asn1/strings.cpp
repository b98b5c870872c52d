#include "asn1/strings.h"

#include "text/cp949.h"

namespace vrpki {
namespace {

constexpr size_t kMaxPrintableText = 127;

// What names may hold beyond ASCII: Hangul, the wide forms of ASCII, and the 外 of "and others".
bool isNameCharacter(char16_t character) {
    return cp949::isHangulSyllable(character) || (character >= u'！' && character <= u'～') ||
           character == u'￦' || character == u'\u3000' || character == u'外';
}

bool isPrintable(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view(" '()+,-./:=?").find(c) != std::string_view::npos;
}

}  // namespace

int asnUTF8String::decodeToCP949(const OctetArray& der) {
    decodeTLV(der);
    std::string converted;
    for (std::string_view rest = getValue().text(); !rest.empty();) {
        const auto character = utf8::readThreeBytes(rest);
        if (character && isNameCharacter(*character)) {
            cp949::appendCode(converted, cp949::fromUnicode(*character));
            rest.remove_prefix(3);
        } else {
            converted += rest[0] & 0x80 ? '?' : rest[0];
            rest.remove_prefix(1);
        }
    }
    setContent(OctetArray(converted));
    return 0;
}

void asnPrintableString::setPrintableStringValue(std::string_view text) {
    if (text.size() <= kMaxPrintableText && std::ranges::all_of(text, isPrintable)) {
        setContent(OctetArray(text));
    }
}

int asnBMPString::decodeToCP949(const OctetArray& der) {
    decodeTLV(der);
    std::string converted;
    for (Bytes rest = getValue(); rest.size() >= 2; rest = rest.subspan(2)) {
        const char16_t character = loadBigEndian<uint16_t>(rest.data());
        if (cp949::isHangulSyllable(character)) {
            cp949::appendCode(converted, cp949::fromUnicode(character));
        } else {
            converted += character < 0x80 ? static_cast<char>(character) : '?';
        }
    }
    setContent(OctetArray(converted));
    return 0;
}

}  // namespace vrpki
