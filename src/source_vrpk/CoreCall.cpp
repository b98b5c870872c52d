/*
 * Records the failures of core calls in the caller's context and builds the location text that
 * goes with them. The fail methods set message and code through record and then append to the
 * detail, while passOn appends just a tag, so the detail grows as a failure moves outwards.
 */
#include "source_vrpk/CoreCall.h"

#include "text/format.h"

namespace vrpki {

std::string ErrorLocationTag(SourceLocation where) {
    // Without a separator the search gives npos, and adding 1 wraps it to 0, so a bare file name
    // is kept whole.
    const std::string_view name = where.file.substr(where.file.find_last_of("/\\") + 1);
    return format("([%s-%d])", name.substr(0, name.find('.')), where.line);
}

std::string errorLocationLine(SourceLocation where) {
    return format("Line : %d, Filename : [%s]\n", where.line, where.file);
}

uint32_t CoreCall::fail(const Error& error, SourceLocation where) {
    return record(error, format("%s%s", error.message, ErrorLocationTag(where)));
}

uint32_t CoreCall::failInLineForm(const Error& error, SourceLocation where) {
    return record(error, format("%s [ %s ]", error.message, errorLocationLine(where)));
}

uint32_t CoreCall::passOn(uint32_t code, SourceLocation where) {
    if (code != kOk) putDetail(code, ErrorLocationTag(where));
    return code;
}

void CoreCall::putMessage(const Error& error) {
    ApiContext& context = anyContext();
    context.errMsg = std::string(error.message);
    context.errCode = error.code;
}

void CoreCall::putDetail(uint32_t code, std::string_view text) {
    ApiContext& context = anyContext();
    // The detail is appended to, unlike the message and the code, which are replaced.
    if (!context.detailErrMsg) context.detailErrMsg.emplace();
    *context.detailErrMsg += text;
    context.errCode = code;
}

uint32_t CoreCall::failWithoutMemory(const Error& error, SourceLocation where) noexcept {
    return guarded([&] { return fail(error, where); },
                   [&] {
                       // Reached when recording itself runs out of memory. Nothing here allocates:
                       // an existing context loses its message and gets the code, and a missing
                       // one stays missing.
                       if (ApiContext* context = *handle_) {
                           context->errMsg.reset();
                           context->errCode = error.code;
                       }
                       return error.code;
                   });
}

uint32_t CoreCall::record(const Error& error, std::string_view detail) {
    putMessage(error);
    putDetail(error.code, detail);
    return error.code;
}

ApiContext& CoreCall::anyContext() {
    // Ownership passes to the caller's handle, so the new context outlives this call.
    if (!*handle_) *handle_ = std::make_unique<ApiContext>().release();
    return **handle_;
}

}  // namespace vrpki
