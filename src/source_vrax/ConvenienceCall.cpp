#include "source_vrax/ConvenienceCall.h"

#include "text/format.h"

namespace vrpki {

void ConvenienceCall::open(const char* baseDir) {
    if (VRPK_InitAPI(&context_, baseDir, "", "") != VRPK_OK) throw std::bad_alloc();
}

int32_t ConvenienceCall::rejectInput() {
    outputs_ = {};
    const Error& error = errors::kInvalidInput;
    return record(error, format("%s [ %s ]", error.message, ErrorLocationTag(where_)));
}

int32_t ConvenienceCall::fail(const Error& error) {
    return record(error, format("%s%s", error.message, ErrorLocationTag(where_)));
}

int32_t ConvenienceCall::check(uint32_t code) {
    if (code == VRPK_OK) return 0;
    return record({code, context_->errMsg.value_or(" ")},
                  context_->detailErrMsg.value_or("") + ErrorLocationTag(where_));
}

int32_t ConvenienceCall::failWithoutMemory() noexcept {
    const Error& error = errors::kAllocationFailed;
    return guarded([&] { return fail(error); }, [&] { return record(error, error.message); });
}

int32_t ConvenienceCall::record(const Error& error, std::string_view detail) {
    const auto code = static_cast<int32_t>(error.code);
    SetLastErrorInfo(code, error.message);
    SetLastDetailErrorInfo(code, detail);
    for (void* output : outputs_) VRFree(output);
    return code;
}

}  // namespace vrpki
