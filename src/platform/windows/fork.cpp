#include "platform/fork.h"

namespace vrpki {

bool addForkHandlers(const ForkHandlers&) {
    return true;
}

}  // namespace vrpki
