#pragma once

#include <type_traits>

#include "base/bytes.h"

namespace vrpki {

// A table-driven cipher spends most of a block waiting for look-ups, so it gains by working on
// several blocks side by side. Calls `crypt(lanes, input, output)` for batches of `lanes` blocks,
// a compile-time constant, until all are done.
template <size_t kBlockSize>
void inLanes(Bytes input, uint8_t* output, auto crypt) {
    size_t done = 0;
    const auto runBatches = [&](auto lanes) {
        for (; input.size() - done >= lanes * kBlockSize; done += lanes * kBlockSize) {
            crypt(lanes, &input[done], output + done);
        }
    };
    runBatches(std::integral_constant<size_t, 4>());
    runBatches(std::integral_constant<size_t, 1>());
}

}  // namespace vrpki
