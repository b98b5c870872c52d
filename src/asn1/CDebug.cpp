#include "asn1/CDebug.h"

#include <cstdarg>
#include <cstdio>

namespace vrpki {

int CDebug::debugPrint(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::fflush(stderr);
    std::vfprintf(stderr, format, arguments);
    std::fflush(stderr);
    va_end(arguments);
    return -2;
}

}  // namespace vrpki
