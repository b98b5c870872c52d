/*
 * Fills placeholders from left to right; surplus values are dropped, and surplus placeholders stay
 * in the text.
 */
#include "text/format.h"

#include <algorithm>

namespace vrpki {

std::string fillPattern(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text;
    for (const std::string& value : values) {
        // A missing placeholder gives npos, the largest value, so min picks the other.
        const size_t place = std::min(pattern.find("%s"), pattern.find("%d"));
        if (place == std::string_view::npos) break;
        (text += pattern.substr(0, place)) += value;
        pattern.remove_prefix(place + 2);
    }
    return text += pattern;
}

}  // namespace vrpki
