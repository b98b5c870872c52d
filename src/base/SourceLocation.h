#pragma once

#include <string_view>

namespace vrpki {

// The place of a call, when it is a defaulted argument. std::source_location would do, but for
// clang 14, which builds the fuzzers and runs the linter.
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            int line = __builtin_LINE()) {
        return {file, line};
    }

    std::string_view file;
    int line;
};

}  // namespace vrpki
