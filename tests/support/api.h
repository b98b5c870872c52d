#pragma once

#include <gmock/gmock.h>
#include <vrpki/vrpki.h>

#include "support/bytes.h"
#include "text/cp949Literal.h"

// For the tests that call the library as an application would.
namespace vrpki::test {

// An output of either API: pass &data and &length.
template <class Byte>
struct BasicOutput {
    BasicOutput() = default;
    BasicOutput(const BasicOutput&) = delete;
    BasicOutput& operator=(const BasicOutput&) = delete;
    ~BasicOutput() { VRPK_Free(&data); }

    Blob bytes() const { return {data, data + length}; }
    std::string text() const { return data ? reinterpret_cast<const char*>(data) : ""; }

    Byte* data = nullptr;
    uint32_t length = 0;
};

using BytesOutput = BasicOutput<uint8_t>;
using TextOutput = BasicOutput<char>;

// A core context, which converts to its handle.
class Context {
public:
    explicit Context(const char* baseDir = nullptr) {
        VRPK_InitAPI(&context_, baseDir, nullptr, nullptr);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { VRPK_FinishAPI(&context_); }

    operator ApiContext**() { return &context_; }

    std::string message() { return read(VRPK_GetErrMsg); }
    std::string detail() { return read(VRPK_GetDetailErrMsg); }

private:
    std::string read(decltype(VRPK_GetErrMsg)* getter) {
        TextOutput text;
        getter(&context_, &text.data);
        return text.text();
    }

    ApiContext* context_ = nullptr;
};

// The last error of the convenience API, as it stands at construction.
struct LastError {
    LastError() {
        char text[VR_ERROR_TEXT_SIZE];
        code = VRGetErrorInfo(text);
        message = text;
        VRGetDetailErrorInfo(text);
        detail = text;
    }

    int32_t code;
    std::string message;
    std::string detail;
};

// A detail without the line numbers of its tags: "Failed.([VRUtil-12])" is "Failed.([VRUtil])".
inline std::string withoutLines(std::string detail) {
    for (size_t tag = detail.find("([VR"); tag != std::string::npos;
         tag = detail.find("([VR", tag + 1)) {
        const size_t dash = detail.find('-', tag);
        detail.erase(dash, detail.find_first_not_of("0123456789", dash + 1) - dash);
    }
    return detail;
}

inline constexpr std::string_view kInvalidParameterMessage =
    "입력된 파라미터가 올바르지 않습니다."_cp949;
inline constexpr std::string_view kInvalidInputMessage = "입력테이타가 올바르지 않습니다."_cp949;

}  // namespace vrpki::test
