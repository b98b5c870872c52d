#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace vrpki {

std::string fillPattern(std::string_view pattern, std::initializer_list<std::string> values);

// Puts the values, texts or integers, in place of the pattern's "%s" and "%d", in order.
// No value is ever read as a pattern, and no result is too long.
template <class... Values>
std::string format(std::string_view pattern, const Values&... values) {
    const auto show = []<class Value>(const Value& value) {
        if constexpr (std::is_integral_v<Value>) {
            return std::to_string(value);
        } else {
            return std::string(value);
        }
    };
    return fillPattern(pattern, {show(values)...});
}

}  // namespace vrpki
