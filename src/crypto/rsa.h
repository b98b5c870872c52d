#pragma once

#include "crypto/RsaKey.h"
#include "crypto/primitives/montgomery.h"

// The four operations of PKCS#1 v1.5 (RFC 2313) on a decoded key. Each returns the length of what
// it left at the start of `output`. Data is at least 11 bytes shorter than the modulus; a block is
// exactly as long as the modulus and below it.
namespace vrpki {

using RsaBuffer = Wiped<std::array<uint8_t, montgomery::kMaxModulusBits / 8>>;

// A block is 00, its type, at least eight bytes of padding, 00 and the data. The padding of a
// signature is all FF; that of an encryption is any bytes but 00.
enum class RsaBlockType : uint8_t { kSignature = 1, kEncryption = 2 };

// Where the data of a block of that type starts; 0 when the block is not one. Every byte is looked
// at in the same way, so that the time does not tell what is wrong with a bad block.
size_t RsaDataOffset(RsaBlockType type, Bytes block);

// Block type 1: signing and recovery.
std::optional<size_t> RsaPrivateEncrypt(const RsaKey& key, Bytes data, RsaBuffer& output);
std::optional<size_t> RsaPublicDecrypt(const RsaKey& key, Bytes block, RsaBuffer& output);

// Block type 2: encryption and decryption.
std::optional<size_t> RsaPublicEncrypt(const RsaKey& key, Bytes data, RsaBuffer& output);
std::optional<size_t> RsaPrivateDecrypt(const RsaKey& key, Bytes block, RsaBuffer& output);

}  // namespace vrpki
