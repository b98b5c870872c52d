#include "platform/fork.h"

#include <pthread.h>

namespace vrpki {

bool addForkHandlers(const ForkHandlers& handlers) {
    return pthread_atfork(handlers.before, handlers.inParent, handlers.inChild) == 0;
}

}  // namespace vrpki
