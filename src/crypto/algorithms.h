#pragma once

namespace vrpki {

// A code means what the receiving class makes of it: the ciphers also name the random generator,
// and the kSha1WithRsa codes name both SHA-1 and an RSA size.
enum class CryptoAlgorithmId {
    kSeed = 23,
    kRc2 = 24,  // 40 effective key bits
    kDes = 28,
    kTripleDes = 29,

    kSha0 = 53,
    kSha1 = 54,
    kSha256 = 55,
    kSha384 = 56,
    kSha512 = 57,
    kHas160 = 58,
    kMd5 = 59,

    kRandom = 60,

    kHmac = 63,  // the same as kHmacSha1
    kHmacSha1 = 65,
    kDesMac = 66,

    kRsa512 = 100,
    kRsa1024 = 101,
    kRsa2048 = 102,
    kSha1WithRsa512 = 109,
    kSha1WithRsa1024 = 110,
    kSha1WithRsa2048 = 111,
};

enum class CryptoCipherMode {
    kEcb = 2,  // SEED only
    kCbc = 3,
    kOfb = 4,  // DES only
};

// Every padding but kNone adds from one byte to a whole block.
enum class CryptoPadding {
    kNone = 0,
    kZeros = 3,
    kAlternatingBits = 5,  // 0x55
    kOnes = 6,             // 0xFF
    kPkcs5 = 7,            // each byte is the number of bytes added
    kPkcs7 = 8,            // the same
    kPem = 9,              // the same
    kTls = 10,             // each byte is one less than that number
};

enum class CryptoKeyType {
    kPrivate = 5,  // the DER of an RSAPrivateKey
    kPublic = 6,   // the DER of an RSAPublicKey
};

enum class CryptoErrorCode {
    kNone = 0,
    kMacTooShort = 1,
    kOutputTooSmall = 3,
    kUnsupportedMode = 4,
    kUnsupportedAlgorithm = 5,
    kMissingKey = 6,
    kInvalidKey = 7,
    kMissingBuffer = 8,
    kInvalidIv = 9,
    kOperationFailed = 10,
    kWrongContext = 12,  // the object was not set up for the operation
};

}  // namespace vrpki
