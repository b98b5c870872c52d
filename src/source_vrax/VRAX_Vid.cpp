/*
 * Takes the random value out of a private key, and passes such a value to the core with an
 * identity number and the names from a certificate. The key comes from a user's folder or from
 * memory, and the random value travels as bytes or as hex digits. The verify function for digits
 * converts them and calls the one for bytes, so the certificate is read in one place.
 */
#include "source_vrax/userFolder.h"

using namespace vrpki;

int32_t VRGetRandomFromPriKey(const NpkiUserInfo* user, uint8_t** random, uint32_t* randomLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        // The record is tested first, which also proves that szPassword ends within its field
        // before it is used as text below.
        if (!userFolder::isNamed(user) || anyNull(random, randomLength)) return call.rejectInput();
        InnerBytes key;
        // Reads base path, user directory and file name joined by slashes: "/a" and "b" give
        // "/a/b/signPri.key".
        if (const int32_t failure = userFolder::read(call, *user, userFolder::kSignKey, key)) {
            return failure;
        }
        return call.run(VRPK_GetRandomFromPrivateKey, user->szPassword, key.data, key.length,
                        random, randomLength);
    });
}

int32_t VRGetRandomFromPriKeyWithData(const uint8_t* key, uint32_t keyLength, const char* password,
                                      uint8_t** random, uint32_t* randomLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(key, password, random, randomLength)) return call.rejectInput();
        return call.produce(random, randomLength, VRPK_GetRandomFromPrivateKey, password, key,
                            keyLength);
    });
}

int32_t VRGetASCiiRandomFromPriKey(const uint8_t* key, uint32_t keyLength, const char* password,
                                   char** randomHex, uint32_t* randomHexLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) -> int32_t {
        if (anyNull(key, password, randomHex, randomHexLength)) return call.rejectInput();
        InnerBytes random;
        if (const int32_t failure =
                call.fetch(random, VRPK_GetRandomFromPrivateKey, password, key, keyLength)) {
            return failure;
        }
        // Two digits for each byte: 20 bytes give 40 digits in a buffer of 41, and 40 is the size
        // handed over. Widening before doubling keeps a large 32-bit length from wrapping.
        const size_t size = 2 * size_t{random.length};
        OutputBuffer digits(size + 1);
        BinToHexASCii(reinterpret_cast<char*>(digits.bytes().data()), random.data, random.length);
        return digits.handOver(size, {randomHex, randomHexLength});
    });
}

int32_t VRVerifyVID(const uint8_t* cert, uint32_t certLength, const uint8_t* random,
                    uint32_t randomLength, const char* identityNumber) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(cert, random)) return call.rejectInput();
        // Fetched first because the check below takes the subject alternative names, not the
        // certificate.
        InnerBytes names;
        if (const int32_t failure =
                call.fetch(names, VRPK_GetSubjectAltNameFromCert, cert, certLength)) {
            return failure;
        }
        uint8_t matched = 0;
        return call.run(VRPK_VerifyRandomVid, identityNumber, random, randomLength, names.data,
                        names.length, &matched);
    });
}

int32_t VRVerifyVIDWithASCiiRandom(const uint8_t* cert, uint32_t certLength, const char* randomHex,
                                   uint32_t randomHexLength, const char* identityNumber) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(cert, randomHex)) return call.rejectInput();
        // Halving rounds down and the added byte makes up for it: 40 digits get 21 bytes, 41 also
        // get 21, and no digits get 1.
        OutputBuffer random(randomHexLength / 2 + 1);
        const int32_t size = HexASCiiToBin(random.bytes().data(), randomHex, randomHexLength);
        // Passes on the size the conversion returned, not the buffer's, and opens a second
        // convenienceCall inside this one.
        return VRVerifyVID(cert, certLength, random.bytes().data(), size, identityNumber);
    });
}
