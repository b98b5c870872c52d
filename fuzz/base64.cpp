// Base64 both ways, through both APIs. Decoding what was encoded must give the bytes back.
#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const OctetArray input = Input(bytes, size).rest();
    const auto length = static_cast<uint32_t>(input.size());
    const auto* text = reinterpret_cast<const char*>(input.bytes().data());

    // The input need not be Base64, so a refusal is a normal outcome and neither decoder's result
    // is checked. These calls only have to survive the bytes.
    BytesOutput decoded;
    VRPK_Base64Decode(text, length, &decoded.data, &decoded.length);
    uint8_t* alsoDecoded = nullptr;
    uint32_t alsoLength = 0;
    VRDecodeBase64(text, length, &alsoDecoded, &alsoLength);
    VRFree(&alsoDecoded);

    TextOutput encoded;
    if (VRPK_Base64Encode(input.bytes().data(), static_cast<int32_t>(length), &encoded.data,
                          &encoded.length) != VRPK_OK) {
        return 0;
    }
    BytesOutput back;
    // The comparison runs only after a successful decode. A refusal aborts too, since the decoder
    // has to take whatever the encoder produced.
    if (VRPK_Base64Decode(encoded.data, encoded.length, &back.data, &back.length) != VRPK_OK ||
        OctetArray(Bytes(back.data, back.length)) != input) {
        std::abort();
    }
    return 0;
}
