#pragma once

#include <type_traits>

#include "base/bytes.h"

namespace vrpki {

// Zeroes memory in a way that the optimiser cannot drop.
void wipe(void* memory, size_t size);

// Takes a time that depends on the lengths alone.
[[nodiscard]] bool constantTimeEqual(Bytes a, Bytes b);

// A plain value (an array, a key schedule) that is wiped when it goes out of scope.
template <class Value>
struct Wiped : Value {
    static_assert(std::is_trivially_copyable_v<Value>);

    using Value::Value;
    using Value::operator=;
    Wiped() = default;
    Wiped(const Value& value) : Value(value) {}
    Wiped(const Wiped&) = default;
    Wiped& operator=(const Wiped&) = default;
    ~Wiped() { wipe(static_cast<Value*>(this), sizeof(Value)); }
};

}  // namespace vrpki
