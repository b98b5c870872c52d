#pragma once

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

// Neither looks at the locale.
namespace vrpki {

// Changes the bytes a to z, wherever they stand.
inline std::string toUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

inline constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal number that starts the text, after any blanks; 0 if there is none that fits.
inline int leadingNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t+"), text.size()));
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// The number that the text is, in decimal digits alone; none if it does not fit.
template <std::unsigned_integral Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return {};
    return number;
}

// A port as a URL or a configuration names it: 1 to 65535 in decimal digits, and nothing else.
inline std::optional<uint16_t> portNumber(std::string_view text) {
    constexpr uint32_t kLastPort = 0xFFFF;
    const auto number = wholeNumber<uint32_t>(text);
    if (!number || *number == 0 || *number > kLastPort) return {};
    return static_cast<uint16_t>(*number);
}

}  // namespace vrpki
