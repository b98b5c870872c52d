// RSA keys in every form that the library reads: a PKCS#8 PrivateKeyInfo with or without R, a
// PKCS#1 RSAPrivateKey and an RSAPublicKey, taken apart and put to work. No check guards them,
// so the numbers of a fuzzed key reach the arithmetic as they are.
#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

Tally signedWith("signing with the key");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t use = input.byte();
    const OctetArray key = input.rest();
    const uint8_t* der = key.bytes().data();
    const uint32_t length = lengthOf(key);
    const OctetArray message(std::string_view("to be signed and encrypted"));
    const uint8_t* text = message.bytes().data();

    Context context;
    ask(context, VRPK_GetRSAPrivateKey, key);
    ask(context, VRPK_GetRSAPrivateKey2, key);
    ask(context, VRPK_GetRSAPublicKey, key);
    ask(context, VRPK_GetRandomFromPrivateKeyInfo, key);
    ask(context, VRPK_GetPrivateKeyInfoDeleteRandom, key);
    withOutputs<uint8_t*, uint32_t>([&](auto... each) {
        return VRPK_EncryptPrivateKey(context, "correct-horse-7", der, length, each...);
    });

    // The arithmetic, once for each input, as it costs the most.
    BytesOutput output;
    switch (use % 4) {
        case 0:
            signedWith(VRPK_KeySign(context, 0, VRPK_KEY_PRIVATE, der, length, text,
                                    lengthOf(message), &output.data, &output.length));
            break;
        case 1: {
            const OctetArray signature(Bytes(bytes, std::min<size_t>(size, 256)));
            VRPK_KeyVerify(context, 0, VRPK_KEY_PUBLIC, der, length, text, lengthOf(message),
                           signature.bytes().data(), lengthOf(signature));
            break;
        }
        case 2:
            if (VRPK_RSAKeyEncryption(context, der, length, text, lengthOf(message), &output.data,
                                      &output.length) == VRPK_OK) {
                BytesOutput decrypted;
                VRPK_RSAKeyDecryption(context, der, length, output.data, output.length,
                                      &decrypted.data, &decrypted.length);
            }
            break;
        case 3: {
            const OctetArray& cert = data("pki/alice-sign.der");
            signedWith(VRPK_SignDataFromCertAndKeyInfo(
                context, cert.bytes().data(), lengthOf(cert), der, length, text, lengthOf(message),
                &output.data, &output.length, VRPK_SIGN_ATTACHED));
            break;
        }
    }
    return 0;
}
