#pragma once

#include <array>

#include "base/secrets.h"

// The chaining modes of FIPS 81. A cipher has a `kBlockSize`, and its `encrypt` and `decrypt` take
// any number of blocks, each on its own, which is ECB.
//
// Here as there, the input is whole blocks, and the output is as long and either the input itself
// or apart from it. `chain` starts as the IV and ends as the IV of the blocks that follow.
namespace vrpki {

template <class Cipher>
using ChainingValue = std::span<uint8_t, Cipher::kBlockSize>;

// `size` is a multiple of eight.
inline void xorBytes(uint8_t* result, const uint8_t* a, const uint8_t* b, size_t size) {
    for (size_t i = 0; i < size; i += sizeof(uint64_t)) {
        storeLittleEndian(result + i,
                          loadLittleEndian<uint64_t>(a + i) ^ loadLittleEndian<uint64_t>(b + i));
    }
}

template <class Cipher>
void encryptCbc(const Cipher& cipher, ChainingValue<Cipher> chain, Bytes input, uint8_t* output) {
    for (size_t i = 0; i < input.size(); i += chain.size()) {
        xorBytes(chain.data(), chain.data(), &input[i], chain.size());
        cipher.encrypt(chain, chain.data());
        std::ranges::copy(chain, output + i);
    }
}

// No block waits for another here, so the cipher gets many at a time.
template <class Cipher>
void decryptCbc(const Cipher& cipher, ChainingValue<Cipher> chain, Bytes input, uint8_t* output) {
    constexpr size_t kBatchSize = 1024;
    std::array<uint8_t, Cipher::kBlockSize + kBatchSize> previous;
    for (size_t i = 0; i < input.size(); i += kBatchSize) {
        const Bytes batch = input.subspan(i, std::min(kBatchSize, input.size() - i));
        std::ranges::copy(batch, std::ranges::copy(chain, previous.begin()).out);
        std::ranges::copy(batch.last(chain.size()), chain.begin());
        cipher.decrypt(batch, output + i);
        xorBytes(output + i, output + i, previous.data(), batch.size());
    }
}

// Encrypts and decrypts.
template <class Cipher>
void cryptOfb(const Cipher& cipher, ChainingValue<Cipher> chain, Bytes input, uint8_t* output) {
    for (size_t i = 0; i < input.size(); i += chain.size()) {
        cipher.encrypt(chain, chain.data());
        xorBytes(output + i, &input[i], chain.data(), chain.size());
    }
}

}  // namespace vrpki
