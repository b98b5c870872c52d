#pragma once

#include <string_view>

namespace vrpki {

// What follows the first '|' of a list of policy identifiers; all of a list of one.
constexpr std::string_view afterFirstPolicy(std::string_view list) {
    const size_t bar = list.find('|');
    return bar == std::string_view::npos ? list : list.substr(bar + 1);
}

}  // namespace vrpki
