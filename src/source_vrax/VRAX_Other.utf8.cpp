#include "source_vrax/ConvenienceCall.h"
#include "source_vrpk/VRUtil.h"
#include "text/conversion.h"

using namespace vrpki;

namespace {

// `deliver` takes the UTF-8 and returns the result.
template <class Deliver>
int32_t encode(std::string_view cp949, Deliver deliver) {
    return withoutContext([&]() -> int32_t {
        const auto utf8 = cp949ToUtf8(cp949);
        return utf8 ? static_cast<int32_t>(deliver(*utf8)) : VR_E_NOT_CP949;
    });
}

int32_t encodeWithTwoNuls(std::string_view cp949, char** utf8, uint32_t* utf8Length) {
    if (anyNull(utf8, utf8Length)) return VR_E_INPUT;
    return encode(cp949, [&](const std::string& text) {
        handOver(std::string_view(text.c_str(), text.size() + 1), utf8);
        *utf8Length = static_cast<uint32_t>(text.size());
        return 0;
    });
}

}  // namespace

int32_t EncodeUTF8(const char* cp949, char** utf8, uint32_t* utf8Length) {
    if (!cp949) return VR_E_INPUT;
    return encodeWithTwoNuls(cp949, utf8, utf8Length);
}

int32_t EncodeUTF8Ex(const char* cp949, int32_t length, char** utf8, uint32_t* utf8Length) {
    if (!cp949) return VR_E_INPUT;
    return encodeWithTwoNuls(input(cp949, length).text(), utf8, utf8Length);
}

int32_t EncodeUTF_8(const char* cp949, char** utf8) {
    if (anyNull(cp949, utf8)) return VR_E_INPUT;
    return encode(cp949, [&](const std::string& text) { return handOver(text, utf8); });
}

int32_t EncodeUTF__8(const char* cp949, char* utf8) {
    if (anyNull(cp949, utf8)) return VR_E_INPUT;
    return encode(cp949, [&](const std::string& text) {
        if (text.size() > VR_SHORT_UTF8_SIZE) return text.size();
        text.copy(utf8, text.size());
        return size_t{0};
    });
}

int32_t DecodeUTF8(const char* utf8, int32_t length, char** cp949) {
    if (anyNull(utf8, cp949)) return VR_E_INPUT;
    return withoutContext([&] {
        handOver(utf8ToCp949(untilNul(input(utf8, length).text())), cp949);
        SetLastErrorInfo(0);
        return 0;
    });
}
