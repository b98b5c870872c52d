#pragma once

namespace vrpki {

struct ForkHandlers {
    void (*before)();
    void (*inParent)();
    void (*inChild)();
};

// Has the handlers called around every fork of this process, on systems that can fork.
[[nodiscard]] bool addForkHandlers(const ForkHandlers& handlers);

}  // namespace vrpki
