#pragma once

#include <array>
#include <iterator>
#include <optional>

#include "base/bytes.h"

// The only code that does length arithmetic on DER: one-byte tags and definite lengths.
// Nothing here owns, allocates or recurses.
namespace vrpki::der {

inline constexpr uint8_t kBoolean = 0x01;
inline constexpr uint8_t kInteger = 0x02;
inline constexpr uint8_t kBitString = 0x03;
inline constexpr uint8_t kOctetString = 0x04;
inline constexpr uint8_t kNull = 0x05;
inline constexpr uint8_t kObjectIdentifier = 0x06;
inline constexpr uint8_t kEnumerated = 0x0A;
inline constexpr uint8_t kUtf8String = 0x0C;
inline constexpr uint8_t kPrintableString = 0x13;
inline constexpr uint8_t kT61String = 0x14;
inline constexpr uint8_t kIa5String = 0x16;
inline constexpr uint8_t kUtcTime = 0x17;
inline constexpr uint8_t kGeneralizedTime = 0x18;
inline constexpr uint8_t kBmpString = 0x1E;
inline constexpr uint8_t kSequence = 0x30;
inline constexpr uint8_t kSet = 0x31;

inline constexpr uint8_t kConstructed = 0x20;
inline constexpr uint8_t kContext = 0x80;
inline constexpr int kNoContextNumber = -1;

// The tag byte of [number], for numbers up to 30.
constexpr uint8_t primitiveTag(int number) {
    return static_cast<uint8_t>(kContext + number);
}

constexpr uint8_t constructedTag(int number) {
    return static_cast<uint8_t>(kContext + kConstructed + number);
}

constexpr int contextNumber(uint8_t tag) {
    return tag >= primitiveTag(0) && tag <= constructedTag(30) ? tag & 0x1F : kNoContextNumber;
}

// The tag byte of an encoding; 0 for no bytes.
constexpr uint8_t tagOf(Bytes encoding) {
    return encoding.empty() ? 0 : encoding[0];
}

struct Element {
    uint8_t tag;
    Bytes content;
    Bytes encoding;  // tag, length and content
};

// The element that starts the input, if all of it is there. Lengths need not be minimal.
constexpr std::optional<Element> read(Bytes input) {
    if (input.size() < 2) return {};
    size_t headerSize = 2;
    uint64_t length = input[1];
    if (length >= 0x80) {
        headerSize += length - 0x80;
        if (headerSize > input.size()) return {};
        length = 0;
        for (const uint8_t byte : input.subspan(2, headerSize - 2)) {
            length = length << 8 | byte;
            if (length > UINT32_MAX) return {};
        }
    }
    if (length > input.size() - headerSize) return {};
    return Element{input[0], input.subspan(headerSize, length), input.first(headerSize + length)};
}

// The element that is the whole input.
constexpr std::optional<Element> readExactly(Bytes input) {
    const auto element = read(input);
    if (!element || element->encoding.size() != input.size()) return {};
    return element;
}

// A cursor over the elements of a content. As a range it walks them once, up to the first that
// cannot be read; atEnd() then tells a clean end from damage.
class Reader {
public:
    constexpr explicit Reader(Bytes content) : rest_(content) {}

    constexpr bool atEnd() const { return rest_.empty(); }

    constexpr std::optional<Element> next() {
        const auto element = read(rest_);
        if (element) rest_ = rest_.subspan(element->encoding.size());
        return element;
    }

    // The next element if it has this tag; otherwise the cursor stays.
    constexpr std::optional<Element> next(uint8_t tag) {
        if (tagOf(rest_) != tag) return {};
        return next();
    }

    struct Iterator {
        const Element& operator*() const { return *element; }
        void operator++() { element = reader->next(); }
        bool operator==(std::default_sentinel_t) const { return !element; }

        Reader* reader;
        std::optional<Element> element;
    };

    Iterator begin() { return {this, next()}; }
    static std::default_sentinel_t end() { return {}; }

private:
    Bytes rest_;
};

// Contents of this length or more are not encoded.
inline constexpr size_t kLengthLimit = size_t{1} << 28;

// The tag and the minimal length of an element whose content is shorter than kLengthLimit.
class Header {
public:
    constexpr Header(uint8_t tag, size_t length) : bytes_{tag, static_cast<uint8_t>(length)} {
        if (length < 0x80) return;
        for (size_t rest = length; rest != 0; rest >>= 8) ++size_;
        bytes_[1] = static_cast<uint8_t>(0x80 + size_ - 2);
        for (size_t i = size_ - 1; i >= 2; --i, length >>= 8) {
            bytes_[i] = static_cast<uint8_t>(length);
        }
    }

    constexpr Bytes bytes() const { return Bytes(bytes_).first(size_); }

private:
    std::array<uint8_t, 6> bytes_;
    size_t size_ = 2;
};

}  // namespace vrpki::der
