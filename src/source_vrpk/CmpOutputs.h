#pragma once

#include <array>

#include "source_vrpk/boundary.h"

namespace vrpki {

// Where the caller wants the five results of an issue or a renewal, in the order of the arguments.
struct CmpOutputs {
    struct Pair {
        Destination destination() const { return {pointer, length}; }

        uint8_t** pointer;
        uint32_t* length;
    };

    bool anyMissing() const {
        return std::ranges::any_of(pairs,
                                   [](Pair pair) { return anyNull(pair.pointer, pair.length); });
    }

    std::array<Pair, 5> pairs;
};

}  // namespace vrpki
