#pragma once

#include "crypto/primitives/hashes.h"
#include "support/bytes.h"

// What the hash kernels are checked on, with no heap and no system, so that tests/emulated/ runs
// the kernels that no machine here has on the same inputs.
namespace vrpki::test::hashChecks {

// The start of a digest, which is enough to tell one from another.
using Start = std::array<uint8_t, 16>;

template <size_t Size>
Start startOf(const std::array<uint8_t, Size>& digest) {
    Start start;
    std::ranges::copy(Bytes(digest).first(start.size()), start.begin());
    return start;
}

// The start of the digest of the digests of the ramps of 0 to 300 bytes. That covers each way to
// pad, runs of blocks, and updates that straddle a block.
template <class Hash>
Start digestOfAllLengths() {
    std::array<uint8_t, 300> message;
    fillRamp(message);
    Hash outer;
    Hash inner;
    for (size_t size = 0; size <= message.size(); ++size) {
        const auto whole = Bytes(message).first(size);
        inner.update(whole.first(size / 5)).update(whole.subspan(size / 5));
        outer.update(inner.finish());
    }
    return startOf(outer.finish());
}

// The ramps give SHA-512 a block at a time; one update of 1000 bytes gives it a run of seven.
// The answers are OpenSSL's.
inline constexpr std::string_view kSha512 = "da20b3b598f77f25e2e2d1941e345bfe";
inline constexpr std::string_view kSha512Run = "5096498d96f50f9a137c4db5b8b0cd38";

template <auto compress>
Start sha512OfARun() {
    std::array<uint8_t, 1000> message;
    fillRamp(message);
    return startOf(MerkleDamgard<Sha512Core, compress>::digest(message));
}

// A kernel gets each run of whole blocks that an update holds in one call. The start of the digest
// of the digests of the ramps of 1 to 40 blocks, each given whole, then of the ramp of 5,000 bytes,
// given whole and then in pieces of each size from 1 byte to three blocks. The answer is OpenSSL's.
inline constexpr std::string_view kSha512Runs = "c1a44f6225ffceeb04609416ae4eb78d";

template <auto compress>
Start sha512OfRuns() {
    using Sha512 = MerkleDamgard<Sha512Core, compress>;
    std::array<uint8_t, 40 * Sha512::kBlockSize> ramp;
    fillRamp(ramp);
    Sha512 outer;
    for (size_t size = Sha512::kBlockSize; size <= ramp.size(); size += Sha512::kBlockSize)
        outer.update(Sha512::digest(Bytes(ramp).first(size)));
    const auto message = Bytes(ramp).first(5000);
    outer.update(Sha512::digest(message));
    Sha512 inner;
    for (size_t piece = 1; piece <= 3 * Sha512::kBlockSize; ++piece) {
        for (size_t at = 0; at < message.size(); at += piece)
            inner.update(message.subspan(at, std::min(piece, message.size() - at)));
        outer.update(inner.finish());
    }
    return startOf(outer.finish());
}

}  // namespace vrpki::test::hashChecks
