#include <cstdio>

#include "platform/messageBox.h"

namespace vrpki::platform {

// "caption: text", as one write, so that lines of several threads do not mix.
void showSystemMessage(const std::string& text, const std::string& caption) {
    const std::string line = caption + ": " + text + "\n";
    (void)std::fwrite(line.data(), 1, line.size(), stderr);  // nobody to tell if it fails
}

}  // namespace vrpki::platform
