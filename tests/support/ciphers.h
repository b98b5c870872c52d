#pragma once

#include "settings.h"
#include "support/api.h"

namespace vrpki::test {

// What a function hands out through its last two arguments; it must succeed.
template <class Function, class... Arguments>
Blob outputOf(Function function, Arguments&&... arguments) {
    BytesOutput output;
    EXPECT_EQ(static_cast<int32_t>(function(arguments..., &output.data, &output.length)), 0);
    return output.bytes();
}

inline Blob digestOf(int32_t algorithm, const Blob& data) {
    return outputOf(VRPK_Hash, Context(), algorithm, data.data(), lengthOf(data));
}

// The core functions that take everything from the caller. The interoperability tests hold them
// against openssl, and the other cipher functions are held against them.
struct Cipher {
    int32_t algorithm;
    int32_t mode;
    Blob key;
    Blob iv = blob(settings::kBuiltinIv);

    Blob encrypt(const Blob& data) const { return run(VRPK_Encryption3, data); }
    Blob decrypt(const Blob& data) const { return run(VRPK_Decryption3, data); }

    Blob run(decltype(VRPK_Encryption3)* function, const Blob& data) const {
        return outputOf(function, Context(), algorithm, mode, key.data(), lengthOf(key), iv.data(),
                        lengthOf(iv), data.data(), lengthOf(data));
    }
};

// One of the four functions that work with a session key.
inline Blob withSessionKey(decltype(VRPK_Encryption)* function, int32_t algorithm, const Blob& key,
                           const Blob& data) {
    Context context;
    EXPECT_EQ(VRPK_SetSessionKey(context, key.data(), lengthOf(key)), 0u);
    return outputOf(function, context, algorithm, 0, data.data(), lengthOf(data));
}

}  // namespace vrpki::test
