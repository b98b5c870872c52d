#include "platform/entropy.h"

#include <unistd.h>

namespace vrpki {

bool systemEntropy(MutableBytes output) {
    return getentropy(output.data(), output.size()) == 0;
}

}  // namespace vrpki
