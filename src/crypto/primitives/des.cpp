/*
 * Runs DES one or three times over whole blocks, with the work of a round reduced to eight table
 * look-ups. The constructor turns each 8 bytes of key into 16 round keys and stores them in the
 * order of encryption, so that encrypting walks the array forward and decrypting walks it backward
 * through the same code. inLanes cuts the input into batches, and crypt takes a batch through the
 * initial permutation, the rounds of all stages and the final permutation. The block halves, the
 * tables and the key schedule must agree on one spread-out form, six bits to a byte.
 */
#include "crypto/primitives/des.h"

#include <bit>
#include <utility>

#include "crypto/primitives/lanes.h"

namespace vrpki {
namespace {

// Must stay even, since crypt takes the rounds in pairs.
constexpr size_t kRounds = 16;

// clang-format off
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}},
};

constexpr uint8_t kPermutation[32] = {
    16,  7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2,  8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25,
};

// No multiple of 8 appears, so the lowest bit of each key byte, its parity bit, drops out here.
// The first 28 positions make the upper half that rotateKeyHalves turns, the last 28 the lower.
constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4,
};

// One row for each S-box.
constexpr uint8_t kPermutedChoice2[8][6] = {
    {14, 17, 11, 24,  1,  5}, { 3, 28, 15,  6, 21, 10},
    {23, 19, 12,  4, 26,  8}, {16,  7, 27, 20, 13,  2},
    {41, 52, 31, 37, 47, 55}, {30, 40, 51, 45, 33, 48},
    {44, 49, 39, 56, 34, 53}, {46, 42, 50, 36, 29, 32},
};
// clang-format on

constexpr int kKeyRotations[kRounds] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Picks bits from a value of `width` bits; position 1 is the highest.
constexpr uint64_t pickBits(uint64_t value, int width, Bytes positions) {
    // Each position must lie from 1 to `width`. With width 4, the value 1000 in binary and the
    // positions 4 and 1, this picks 0 and then 1.
    uint64_t picked = 0;
    for (const uint8_t position : positions)
        picked = picked << 1 | (value >> (width - position) & 1);
    return picked;
}

// The halves of a block stay expanded through all rounds: each byte holds the six bits that go
// into one S-box. Round keys have the same form.
constexpr int kBoxOfByte[8] = {6, 4, 2, 0, 7, 5, 3, 1};

// Neighbouring S-boxes share two input bits, so one rotation lines up the boxes 1, 3, 5 and 7 in
// the high word and another the boxes 0, 2, 4 and 6 in the low word. 0x80000000 becomes
// 0x0000000110000000: the top bit goes to both box 7 and box 0.
constexpr uint64_t expand(uint32_t half) {
    return (uint64_t{std::rotl(half, 1)} << 32 | std::rotr(half, 3)) & 0x3f3f3f3f3f3f3f3f;
}

// Undoes expand. Each word brings back 24 bits, 16 of them held by both, so the OR is right only
// while the two copies agree. XOR with table entries, which are expanded too, keeps them equal.
constexpr uint32_t contract(uint64_t expanded) {
    return std::rotr(static_cast<uint32_t>(expanded >> 32), 1) |
           std::rotl(static_cast<uint32_t>(expanded), 3);
}

// For each byte of an expanded half: its S-box, the permutation and the next expansion in one.
constexpr auto kTables = [] {
    std::array<std::array<uint64_t, 64>, 8> tables{};
    for (int byte = 0; byte < 8; ++byte) {
        const int box = kBoxOfByte[byte];
        for (int x = 0; x < 64; ++x) {
            // The outer two bits of x choose the row and the middle four the column. For x = 27,
            // binary 011011, that is row 1 and column 13, which holds 5 in box 0.
            const uint32_t nibble = kSBoxes[box][(x >> 4 & 2) | (x & 1)][x >> 1 & 15];
            // Box 0 fills the highest four bits and box 7 the lowest.
            const uint64_t permuted = pickBits(nibble << (28 - 4 * box), 32, kPermutation);
            // expand only moves and copies bits, so the eight expanded outputs combine to the
            // expansion of the whole result, and no round has to contract a half.
            tables[byte][x] = expand(static_cast<uint32_t>(permuted));
        }
    }
    return tables;
}();

// No two S-boxes set the same bit, so |, + and ^ do the same here. Mixing them keeps the compiler
// from turning this tree into one long chain.
inline uint64_t feistel(uint64_t x) {
    // A table has 64 entries, so the index stays in range only because expand and scheduleKeys
    // leave the top two bits of every byte zero.
    const auto box = [x](int byte) { return kTables[byte][x >> 8 * byte & 0xff]; };
    return ((box(0) | box(1)) + (box(2) | box(3))) | ((box(4) | box(5)) + (box(6) | box(7)));
}

// Exchanges the bits of `b` under the mask with those of `a` that lie `distance` higher.
constexpr void exchangeBits(uint32_t& a, uint32_t& b, int distance, uint32_t mask) {
    // A one marks a pair of bits that differ, and flipping both exchanges them. The same call
    // again undoes it. With distance 4, mask 0x0f, a = 0xf0 and b = 0, the difference is 0x0f, and
    // a becomes 0 and b 0x0f.
    const uint32_t difference = (a >> distance ^ b) & mask;
    a ^= difference << distance;
    b ^= difference;
}

struct Block {
    uint64_t left;
    uint64_t right;
};

inline Block initialPermutation(const uint8_t* bytes) {
    auto left = loadBigEndian<uint32_t>(bytes);
    auto right = loadBigEndian<uint32_t>(bytes + 4);
    exchangeBits(left, right, 4, 0x0f0f0f0f);
    exchangeBits(left, right, 16, 0x0000ffff);
    exchangeBits(right, left, 2, 0x33333333);
    exchangeBits(right, left, 8, 0x00ff00ff);
    exchangeBits(left, right, 1, 0x55555555);
    return {expand(left), expand(right)};
}

inline void finalPermutation(const Block& block, uint8_t* bytes) {
    uint32_t left = contract(block.left);
    uint32_t right = contract(block.right);
    // The exchanges of initialPermutation in reverse order. Each is its own inverse, so a change
    // to one list needs the same change in the other.
    exchangeBits(left, right, 1, 0x55555555);
    exchangeBits(right, left, 8, 0x00ff00ff);
    exchangeBits(right, left, 2, 0x33333333);
    exchangeBits(left, right, 16, 0x0000ffff);
    exchangeBits(left, right, 4, 0x0f0f0f0f);
    storeBigEndian(bytes, uint64_t{left} << 32 | right);
}

// Decryption is encryption with the round keys in reverse. Between two stages the final and the
// initial permutation cancel out.
template <size_t kStages, size_t kLanes>
void crypt(auto key, const uint8_t* input, uint8_t* output) {
    // The whole batch is loaded before any of it is stored, so the output may be the input itself.
    Block blocks[kLanes];
    for (size_t i = 0; i < kLanes; ++i) blocks[i] = initialPermutation(input + 8 * i);
    for (size_t stage = 0; stage < kStages; ++stage) {
        // Two rounds to a turn let the halves trade roles without being moved. `key` is an
        // iterator, forward or reverse, and runs on from one stage into the next.
        for (size_t round = 0; round < kRounds; round += 2, key += 2) {
            for (Block& block : blocks) block.left ^= feistel(block.right ^ key[0]);
            for (Block& block : blocks) block.right ^= feistel(block.left ^ key[1]);
        }
        // DES puts out the right half first after its last round, and a following stage must start
        // from that order.
        for (Block& block : blocks) std::swap(block.left, block.right);
    }
    for (size_t i = 0; i < kLanes; ++i) finalPermutation(blocks[i], output + 8 * i);
}

template <size_t kStages>
void cryptBlocks(auto keys, Bytes input, uint8_t* output) {
    // crypt advances its own copy of `keys`, so every batch starts at the first round key. Bytes
    // after the last whole block are neither read nor written.
    inLanes<Des::kBlockSize>(input, output, [&](auto lanes, const uint8_t* from, uint8_t* to) {
        crypt<kStages, lanes>(keys, from, to);
    });
}

// Rotates each of the two 28-bit halves to the left.
constexpr uint64_t rotateKeyHalves(uint64_t halves, int distance) {
    const auto rotate = [=](uint64_t half) {
        // Bits pushed past bit 27 return at the bottom, and the mask clears their old copies:
        // 0x8000001 by 1 gives 0x0000003.
        return (half << distance | half >> (28 - distance)) & 0xfffffff;
    };
    return rotate(halves >> 28) << 28 | rotate(halves & 0xfffffff);
}

void scheduleKeys(const uint8_t* key, std::span<uint64_t> roundKeys) {
    uint64_t halves = pickBits(loadBigEndian<uint64_t>(key), 64, kPermutedChoice1);
    for (size_t round = 0; round < kRounds; ++round) {
        // The rotations accumulate, so the round keys have to be made in order.
        halves = rotateKeyHalves(halves, kKeyRotations[round]);
        roundKeys[round] = 0;
        for (int byte = 0; byte < 8; ++byte) {
            roundKeys[round] |= pickBits(halves, 56, kPermutedChoice2[kBoxOfByte[byte]])
                                << 8 * byte;
        }
    }
}

}  // namespace

template <size_t kStages>
DesCascade<kStages>::DesCascade(std::span<const uint8_t, kKeySize> key) {
    for (size_t stage = 0; stage < kStages; ++stage) {
        const std::span roundKeys(&keys_[kRounds * stage], kRounds);
        scheduleKeys(&key[8 * stage], roundKeys);
        // Reversed round keys make this stage a decryption. If the second key of three equals the
        // first, those two stages cancel and only the third has an effect.
        if (stage % 2 == 1) std::ranges::reverse(roundKeys);
    }
}

template <size_t kStages>
void DesCascade<kStages>::encrypt(Bytes input, uint8_t* output) const {
    cryptBlocks<kStages>(keys_.begin(), input, output);
}

template <size_t kStages>
void DesCascade<kStages>::decrypt(Bytes input, uint8_t* output) const {
    // Walking backward reverses the order of the stages and of the rounds within each: the outer
    // stages now decrypt, and a middle one, stored reversed, encrypts.
    cryptBlocks<kStages>(keys_.rbegin(), input, output);
}

// The member definitions are visible only here, so another number of stages needs its own line to
// link.
template class DesCascade<1>;
template class DesCascade<3>;

}  // namespace vrpki
