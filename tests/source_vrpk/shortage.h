#pragma once

// Memory that runs out part way through an export. The program's allocator is replaced, which the
// shared library follows on Linux only; the sanitizer build also shows that nothing is left behind.
#ifndef _WIN32

#include <atomic>
#include <tuple>

#include "support/api.h"

namespace vrpki::test {

// How many more allocations are granted; all are while it is negative.
extern std::atomic<int64_t> granted;

// How many allocations were refused since it was last set to 0.
extern std::atomic<int64_t> refused;

inline void release(char*& text) {
    VRPK_Free(&text);
}

inline void release(uint8_t*& bytes) {
    VRPK_Free(&bytes);
}

inline void release(const auto&) {}

// Gives the export that `call` makes ever more allocations, until it ends as it does with enough
// memory: with `outcome`, and without being refused an allocation on the way, so that no shortage
// went by as that outcome. Each attempt before must report the shortage and hand out nothing.
// Returns how many attempts failed.
template <class Outputs, class Call>
int attemptsUntil(int64_t outcome, int64_t shortage, Call call) {
    for (int64_t allowed = 0;; ++allowed) {
        Outputs outputs{};
        refused = 0;
        granted = allowed;
        const int64_t code = call(outputs);
        granted = -1;
        if (code == outcome) {
            std::apply([](auto&... each) { (release(each), ...); }, outputs);
            EXPECT_EQ(refused, 0) << "with " << allowed << " allocations";
            return static_cast<int>(allowed);
        }
        EXPECT_EQ(code, shortage) << "with " << allowed << " allocations";
        EXPECT_EQ(outputs, Outputs{}) << "with " << allowed << " allocations";
        if (code != shortage) return -1;
    }
}

template <class Outputs, class Call>
int attemptsUntilDone(int64_t shortage, Call call) {
    return attemptsUntil<Outputs>(0, shortage, call);
}

}  // namespace vrpki::test

#endif
