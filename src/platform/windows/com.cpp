#include "platform/com.h"

#include <ole2.h>
#include <windows.h>

namespace vrpki::platform {

// A thread that has it already gets S_FALSE, which is a success and still wants its finish.
bool initialiseComponents() {
    return SUCCEEDED(OleInitialize(nullptr));
}

void finishComponents() {
    OleUninitialize();
}

}  // namespace vrpki::platform
