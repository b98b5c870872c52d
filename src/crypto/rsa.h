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

// A key of a length known beforehand, from a block of type 2: the block's data when the block is
// one and its data is exactly as long as `key`, or else a stand-in: the first bytes of HMAC-SHA-256
// of the encrypted block `input` under `secret`, a digest of the private key. To all who lack the
// key it is as random as the filling of RFC 3218, and the same block gives it on every call, as a
// wrong key in a sound block would be. It is made for every block, and which of the two is taken
// shows neither in the branches nor in the addresses; only the lengths of the block and of the key
// do. It fails for a key longer than the block or the stand-in.
[[nodiscard]] bool RsaTakeKey(Bytes block, Bytes secret, Bytes input, MutableBytes key);

// The same after the decryption. It fails only for what is no secret: an input that is not as
// long as the modulus or not below it, a key that does not work, and a key too long to take.
[[nodiscard]] bool RsaPrivateDecryptKey(const RsaKey& key, Bytes secret, Bytes input,
                                        MutableBytes contentKey);

}  // namespace vrpki
