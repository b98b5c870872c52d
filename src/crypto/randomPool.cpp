#include "crypto/randomPool.h"

#include <ctime>
#include <mutex>

#include "crypto/primitives/hashes.h"
#include "platform/entropy.h"
#include "platform/fork.h"

namespace vrpki {
namespace {

constexpr size_t kSeedSize = 88;

// A step gives out the upper half of the digest. The lower half goes into the ring and stays
// secret.
constexpr size_t kOutputPerStep = Md5::kDigestSize / 2;

std::mutex poolMutex;
constinit RandomPool pool(systemEntropy);

// A fork waits for the lock, so that the child finds the pool whole and the lock free.
bool watchForks() {
    return addForkHandlers({
        .before = [] { poolMutex.lock(); },
        .inParent = [] { poolMutex.unlock(); },
        .inChild =
            [] {
                pool.requireNewSeeds();
                poolMutex.unlock();
            },
    });
}

// Not held, and the pool not to be used, when a fork would go unnoticed.
std::unique_lock<std::mutex> lockPool() {
    static const bool watching = watchForks();
    return watching ? std::unique_lock(poolMutex) : std::unique_lock<std::mutex>();
}

bool generate(RandomPool::Use use, MutableBytes output) {
    const auto lock = lockPool();
    return lock && pool.generate(use, output);
}

}  // namespace

void RandomPoolSeed(Bytes seed) {
    if (const auto lock = lockPool()) pool.stir(seed);
}

bool RandomPoolBytes(MutableBytes output) {
    return generate(RandomPool::Use::kGeneral, output);
}

bool RandomPoolBytesForRsa(MutableBytes output) {
    return generate(RandomPool::Use::kRsa, output);
}

bool RandomPoolNonZeroBytes(MutableBytes output) {
    if (!RandomPoolBytesForRsa(output)) return false;
    for (uint8_t& byte : output) {
        while (byte == 0) {
            if (!RandomPoolBytesForRsa({&byte, 1})) return false;
        }
    }
    return true;
}

void RandomPool::stir(Bytes seed) {
    level_ = std::clamp(index_ + seed.size(), level_, ring_.size());
    for (size_t i = 0; i < seed.size(); i += digest_.size()) {
        const Bytes piece = seed.subspan(i, std::min(digest_.size(), seed.size() - i));
        step(piece, piece.size(), ring_.size());
    }
}

bool RandomPool::generate(Use use, MutableBytes output) {
    bool& seeded = seeded_[static_cast<size_t>(use)];
    seeded = seeded || seedFromSource();
    if (!seeded) return false;
    for (size_t i = 0; i < output.size(); i += kOutputPerStep) {
        const size_t count = std::min(kOutputPerStep, output.size() - i);
        step({}, count, level_);
        std::copy_n(&digest_[kOutputPerStep], count, &output[i]);
    }
    uint8_t counter[sizeof(counter_)];
    storeLittleEndian(counter, counter_++);
    digest_ = Md5().update(counter).update(digest_).finish();
    return true;
}

bool RandomPool::seedFromSource() {
    Wiped<std::array<uint8_t, kSeedSize>> seed;
    if (!source_(seed)) return false;
    stir(seed);
    uint8_t now[sizeof(uint32_t)];
    storeLittleEndian(now, static_cast<uint32_t>(std::time(nullptr)));
    stir(now);
    return true;
}

// Hashes the next `count` bytes of the ring and the input into the digest, and the digest back
// into those bytes. All of the old digest goes in: without its secret half, a short output would
// depend on so few bytes of the ring that trying them all would reveal them.
void RandomPool::step(Bytes input, size_t count, size_t ringSize) {
    Md5 md5;
    md5.update(digest_);
    for (size_t i = 0; i < count; ++i) md5.update({&ring_[(index_ + i) % ringSize], 1});
    digest_ = md5.update(input).finish();
    for (size_t i = 0; i < count; ++i) ring_[(index_ + i) % ringSize] ^= digest_[i];
    index_ = (index_ + count) % ringSize;
}

}  // namespace vrpki
