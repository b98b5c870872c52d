#pragma once

#include "base/SourceLocation.h"
#include "source_vrpk/ApiContext.h"
#include "source_vrpk/boundary.h"
#include "source_vrpk/errors.h"

namespace vrpki {

// "([VRUtil-120])": the file's name up to its first dot, and the line.
std::string ErrorLocationTag(SourceLocation where);

// "Line : 120, Filename : [src/...]\n"
std::string errorLocationLine(SourceLocation where);

// One call of the core API. Each way to fail records the failure in the caller's context, which it
// makes if there is none, and returns the code.
class CoreCall {
public:
    explicit CoreCall(ApiContext** handle) : handle_(handle) {}

    ApiContext** handle() const { return handle_; }

    // The detail gains the message and the location tag.
    uint32_t fail(const Error& error, SourceLocation where = SourceLocation::current());
    uint32_t fail(uint32_t code, std::string_view message,
                  SourceLocation where = SourceLocation::current()) {
        return fail({code, message}, where);
    }

    // The detail gains "message [ location line ]".
    uint32_t failInLineForm(const Error& error, SourceLocation where = SourceLocation::current());

    // The detail gains the message alone.
    uint32_t failUntagged(const Error& error) { return record(error, error.message); }

    // For a failure that an inner step has recorded: the detail gains the location tag alone.
    // Code 0 passes through untouched.
    uint32_t passOn(uint32_t code, SourceLocation where = SourceLocation::current());

    void putMessage(const Error& error);
    void putDetail(uint32_t code, std::string_view text);

    // Records as much of the failure as the remaining memory allows.
    uint32_t failWithoutMemory(const Error& error, SourceLocation where) noexcept;

private:
    uint32_t record(const Error& error, std::string_view detail);
    ApiContext& anyContext();

    ApiContext** handle_;
};

// The frame of every core export. The body is `(CoreCall&)`, or `(CoreCall&, ApiContext&)` if it
// needs a context, and returns the result.
template <class Body>
uint32_t coreCall(ApiContext** handle, const Error& outOfMemory, Body body,
                  SourceLocation where = SourceLocation::current()) {
    if (!handle) return VRPK_E_INVALID_PARAMETER;
    CoreCall call(handle);
    return guarded(
        [&]() -> uint32_t {
            if constexpr (std::is_invocable_v<Body, CoreCall&>) {
                return body(call);
            } else {
                return *handle ? body(call, **handle) : call.fail(errors::kNotInitialized, where);
            }
        },
        [&] { return call.failWithoutMemory(outOfMemory, where); });
}

template <class Body>
uint32_t coreCall(ApiContext** handle, Body body,
                  SourceLocation where = SourceLocation::current()) {
    return coreCall(handle, errors::kOutOfMemory, body, where);
}

// VRPK_OK as the type that a body returns.
inline constexpr uint32_t kOk = VRPK_OK;

}  // namespace vrpki
