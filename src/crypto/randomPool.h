#pragma once

#include "base/bytes.h"

// The process-wide pool from which every random value comes. It seeds itself from the system's
// generator, and again in a forked child; when that generator fails, so does the request. Any
// thread may call these functions.
namespace vrpki {

// Stirs more bytes into the pool.
void RandomPoolSeed(Bytes seed);

[[nodiscard]] bool RandomPoolBytes(MutableBytes output);

// For RSA keys and padding. Its first use seeds the pool once more.
[[nodiscard]] bool RandomPoolBytesForRsa(MutableBytes output);

// No byte is zero: for RSA padding, and for salts that travel as text.
[[nodiscard]] bool RandomPoolNonZeroBytes(MutableBytes output);

}  // namespace vrpki
