// Hex and the other small text utilities, each writing into a buffer of exactly the size that its
// header promises, so that a byte beyond it is caught. Hex of bytes must read back as the bytes.
#include <cstring>

#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const char separator = static_cast<char>(input.byte());
    const std::string text = input.text();  // up to its first NUL, as the functions read it
    const OctetArray rest = input.rest();
    const auto count = static_cast<int32_t>(rest.size());

    std::vector<char> hex(2 * rest.size() + 1);
    if (VRPK_BinToHexASCii(hex.data(), rest.bytes().data(), count) != 2 * count) std::abort();
    std::vector<uint8_t> back(rest.size() + 1);
    if (VRPK_HexASCiiToBin(back.data(), hex.data(), 2 * count) != count ||
        OctetArray(Bytes(back).first(rest.size())) != rest) {
        std::abort();
    }

    std::vector<uint8_t> read(text.size() / 2 + 1);
    VRPK_HexASCiiToBin(read.data(), text.c_str(), static_cast<int32_t>(text.size()));
    uint8_t* pairs = nullptr;
    Hexastr2bin(text.c_str(), static_cast<int32_t>(text.size()), &pairs);
    VRPK_Free(&pairs);
    BytesOutput converted;
    VRPK_str2bin(text.c_str(), &converted.data, &converted.length);
    VRPK_Change_hexTo_dec(text.c_str());
    char* upper = VRPK_str2upr(text.c_str());
    VRPK_Free(&upper);
    char* lower = nullptr;
    VRPK_bin2str(rest.bytes().data(), count, &lower);
    VRPK_Free(&lower);

    const char* prefix = "CN=a";
    std::vector<char> reversed(std::strlen(prefix) + text.size() + 1);
    std::memcpy(reversed.data(), prefix, std::strlen(prefix) + 1);
    TokenReverseStr(text.c_str(), separator, reversed.data());
    return 0;
}
