#pragma once

#include <array>

#include "source_vrax/environment.h"
#include "source_vrax/errors.h"
#include "source_vrpk/CoreCall.h"

namespace vrpki {

// One call of the convenience API, with a core context of its own. Each way to fail sets the last
// error, with the location tag of the export, and returns the code.
class ConvenienceCall {
public:
    explicit ConvenienceCall(SourceLocation where) : where_(where) {}
    ConvenienceCall(const ConvenienceCall&) = delete;
    ConvenienceCall& operator=(const ConvenienceCall&) = delete;
    ~ConvenienceCall() { VRPK_FinishAPI(&context_); }

    void open(const char* baseDir);
    ApiContext** handle() { return &context_; }

    // For a null input; the caller's outputs stay as they are.
    int32_t rejectInput();

    // From now on, fail and check also release what the caller's output pointers hold.
    void releaseOnFailure(void* pointerAddress, void* secondAddress = nullptr) {
        outputs_ = {pointerAddress, secondAddress};
    }

    // With a message of this layer.
    int32_t fail(const Error& error);

    // Takes the result of a core call: 0 passes, any other fails with the core's texts.
    int32_t check(uint32_t code);

    // Calls a core function with the handle and the arguments, and checks its result.
    template <class Function, class... Arguments>
    int32_t run(Function function, Arguments... arguments) {
        return check(function(handle(), arguments...));
    }

    // The same for a function whose last two arguments are an output that a later step needs.
    template <class Byte, class Function, class... Arguments>
    int32_t fetch(InnerOutput<Byte>& output, Function function, Arguments... arguments) {
        return run(function, arguments..., &output.data, &output.length);
    }

    // The same for an output that is the caller's, whose pointer is released on failure.
    template <class Byte, class Function, class... Arguments>
    int32_t produce(Byte** output, uint32_t* length, Function function, Arguments... arguments) {
        releaseOnFailure(output);
        return run(function, arguments..., output, length);
    }

    int32_t failWithoutMemory() noexcept;

private:
    int32_t record(const Error& error, std::string_view detail);

    ApiContext* context_ = nullptr;
    std::array<void*, 2> outputs_{};
    SourceLocation where_;
};

// The frame of every convenience export. The body is `(ConvenienceCall&)` and returns the result.
template <class Body>
int32_t convenienceCall(const char* baseDir, Body body,
                        SourceLocation where = SourceLocation::current()) {
    ConvenienceCall call(where);
    return guarded(
        [&] {
            call.open(baseDir);
            return static_cast<int32_t>(body(call));
        },
        [&] { return call.failWithoutMemory(); });
}

}  // namespace vrpki
