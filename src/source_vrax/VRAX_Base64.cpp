#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

namespace {

// The core's Base64 functions record nothing, so the message is this layer's own.
int32_t conclude(ConvenienceCall& call, int32_t code, std::string_view message, void* output) {
    call.releaseOnFailure(output);
    return code == 0 ? 0 : call.fail({static_cast<uint32_t>(code), message});
}

}  // namespace

int32_t VREncodeBase64(const uint8_t* data, int32_t length, char** text, uint32_t* textLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(data, text, textLength)) return call.rejectInput();
        const int32_t code = VRPK_Base64Encode(data, length, text, textLength);
        return conclude(call, code, errors::kBase64Encoding, text);
    });
}

int32_t VRDecodeBase64(const char* text, uint32_t textLength, uint8_t** data, uint32_t* length) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(text, data, length)) return call.rejectInput();
        const int32_t code = VRPK_Base64Decode(text, textLength, data, length);
        return conclude(call, code, errors::kBase64Decoding, data);
    });
}
