#pragma once

namespace vrpki {

// The root of the DER value classes.
class CDebug {
public:
    virtual ~CDebug() = default;

    // Writes to standard error, as printf would; returns -2.
    [[gnu::format(printf, 1, 2)]] static int debugPrint(const char* format, ...);
};

}  // namespace vrpki
