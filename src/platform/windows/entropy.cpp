#include "platform/entropy.h"

#include <windows.h>

#include <bcrypt.h>

namespace vrpki {

bool systemEntropy(MutableBytes output) {
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, output.data(), static_cast<ULONG>(output.size()),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

}  // namespace vrpki
