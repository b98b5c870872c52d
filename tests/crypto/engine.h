#pragma once

#include <gtest/gtest.h>

#include "crypto/CryptoBase.h"
#include "support/octets.h"

namespace vrpki::test {

// The error code of an operation, which must have failed.
inline int failure(const CryptoBase& engine, bool succeeded) {
    EXPECT_FALSE(succeeded);
    return static_cast<int>(engine.lastError());
}

}  // namespace vrpki::test
