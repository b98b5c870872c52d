#include "platform/messageBox.h"

#include <windows.h>

namespace vrpki::platform {

void showSystemMessage(const std::string& text, const std::string& caption) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

}  // namespace vrpki::platform
