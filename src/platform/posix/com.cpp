#include "platform/com.h"

namespace vrpki::platform {

bool initialiseComponents() {
    return true;
}

void finishComponents() {}

}  // namespace vrpki::platform
