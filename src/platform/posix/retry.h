#pragma once

#include <cerrno>

namespace vrpki {

// Repeats a system call for as long as the application's signal handlers interrupt it.
template <class Call>
auto retryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

}  // namespace vrpki
