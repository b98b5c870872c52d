#include "asn1/CDebug.h"

#include <cstdarg>
#include <cstdio>

namespace vrpki {

// NOLINTNEXTLINE(cert-dcl50-cpp): printf's interface, which the format attribute checks
int CDebug::debugPrint(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // A log line that cannot be written is lost; the caller's work goes on.
    (void)std::fflush(stderr);
    (void)std::vfprintf(stderr, format, arguments);
    (void)std::fflush(stderr);
    va_end(arguments);
    return -2;
}

}  // namespace vrpki
