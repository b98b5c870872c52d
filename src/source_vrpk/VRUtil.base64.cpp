#include "source_vrpk/VRUtil.h"
#include "text/base64.h"

using namespace vrpki;

int32_t VRPK_Base64Encode(const uint8_t* data, int32_t length, char** text, uint32_t* textLength) {
    if (!data || length < 0) return VRPK_E_UTILITY;
    if (anyNull(text, textLength)) return VRPK_E_INVALID_PARAMETER;
    const auto encode = [&](MutableBytes room) { base64::encode(input(data, length), room); };
    return withoutContext(
        [&] {
            return handOver(OctetArray::build(base64::encodedSize(length), encode),
                            {text, textLength});
        },
        VRPK_E_UTILITY);
}

int32_t VRPK_Base64Decode(const char* text, uint32_t textLength, uint8_t** data, uint32_t* length) {
    if (anyNull(text, data, length)) return VRPK_E_INVALID_PARAMETER;
    std::optional<size_t> size = 0;
    const auto decode = [&](MutableBytes room) { size = base64::decode({text, textLength}, room); };
    return withoutContext(
        [&]() -> int32_t {
            const auto room = OctetArray::build(base64::decodedSizeLimit(textLength), decode);
            if (!size) return VRPK_E_UTILITY;
            return handOver(room.bytes().first(*size), {data, length});
        },
        VRPK_E_UTILITY);
}
