// The CP949 and UTF-8 converters of the convenience API and below it, on any bytes.
#include "fuzz.h"
#include "text/conversion.h"

using namespace vrpki;
using namespace vrpki::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const OctetArray input = Input(bytes, size).rest();
    const std::string text(input.text().substr(0, input.text().find('\0')));
    const auto length = static_cast<int32_t>(input.size());
    const auto* whole = reinterpret_cast<const char*>(input.bytes().data());

    char* utf8 = nullptr;
    uint32_t utf8Length = 0;
    EncodeUTF8(text.c_str(), &utf8, &utf8Length);
    VRFree(&utf8);
    EncodeUTF8Ex(whole, length, &utf8, &utf8Length);
    VRFree(&utf8);
    EncodeUTF_8(text.c_str(), &utf8);
    VRFree(&utf8);
    char shortBuffer[VR_SHORT_UTF8_SIZE];
    EncodeUTF__8(text.c_str(), shortBuffer);
    char* cp949 = nullptr;
    DecodeUTF8(whole, length, &cp949);
    VRFree(&cp949);

    cp949ToUtf8(input.text());
    // Whatever CP949 the library makes of UTF-8, it reads back.
    const std::string made = utf8ToCp949(input.text());
    if (!cp949ToUtf8(made)) std::abort();
    return 0;
}
