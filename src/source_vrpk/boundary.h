#pragma once

#include <vrpki/context.h>

#include <exception>
#include <initializer_list>
#include <memory>

#include "asn1/OctetArray.h"
#include "base/secrets.h"

// What crosses the C boundary: inputs come in borrowed, outputs go out on the C heap, and no
// exception passes.
namespace vrpki {

template <class... Pointers>
constexpr bool anyNull(const Pointers*... pointers) {
    return (... || (pointers == nullptr));
}

// A caller's bytes, for the length of the call; none for a null pointer or a negative length.
template <std::integral Length>
OctetArray input(const void* bytes, Length length) {
    if (!bytes || length <= 0) return {};
    return OctetArray::borrow({static_cast<const uint8_t*>(bytes), static_cast<size_t>(length)});
}

// Where the caller wants an output: the address of its pointer and, for bytes, of its length.
class Destination {
public:
    Destination(uint8_t** pointer, uint32_t* length = nullptr)
        : pointer_(pointer), length_(length) {}
    Destination(char** pointer, uint32_t* length = nullptr) : pointer_(pointer), length_(length) {}

    // For an output that this call does not deliver.
    static Destination none() { return {static_cast<char**>(nullptr)}; }

    bool exists() const { return pointer_ != nullptr; }

    // The caller becomes the owner of the buffer.
    void receive(void* buffer, size_t size) const;

private:
    void* pointer_;
    uint32_t* length_;
};

// An output that is written where the caller will find it, which spares a large one its copy.
// Unless it is handed over, it is wiped and released.
class OutputBuffer {
public:
    explicit OutputBuffer(size_t capacity);
    OutputBuffer(OutputBuffer&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}
    ~OutputBuffer();

    MutableBytes bytes() { return bytes_; }

    // The caller gets the first `size` bytes and a NUL. Returns 0, as the last step of a call.
    uint32_t handOver(size_t size, Destination destination);

private:
    MutableBytes bytes_;
};

struct Output {
    Output(Bytes content, Destination where) : bytes(content), destination(where) {}
    Output(std::string_view text, Destination where) : Output(asBytes(text), where) {}

    // Without a value, the caller gets a null pointer and length 0.
    template <class Content>
    Output(const std::optional<Content>& content, Destination where) : destination(where) {
        if (content) bytes = Output(*content, where).bytes;
    }

    std::optional<Bytes> bytes;
    Destination destination;
};

// Gives the caller a NUL-terminated copy of each output: of all, or, when memory runs out, of none.
// It is a call's last step, and returns its 0.
uint32_t handOver(std::initializer_list<Output> outputs);

template <class Content>
uint32_t handOver(const Content& content, Destination destination) {
    return handOver({Output(content, destination)});
}

// An output of an inner call, bytes or text. Unless it moves on to the caller it is wiped and
// released, for it may be a key.
template <class Byte>
class InnerOutput {
public:
    InnerOutput() = default;
    InnerOutput(const InnerOutput&) = delete;
    InnerOutput& operator=(const InnerOutput&) = delete;
    ~InnerOutput() {
        if (data) wipe(data, length);
        VRPK_Free(&data);
    }

    OctetArray view() const { return input(data, length); }

    void moveTo(Destination destination) {
        destination.receive(std::exchange(data, nullptr), length);
    }

    Byte* data = nullptr;
    uint32_t length = 0;
};

using InnerBytes = InnerOutput<uint8_t>;
using InnerText = InnerOutput<char>;

// Runs the body of an export. Only memory running out throws; then the result is onNoMemory's.
template <class Body, class Handler>
auto guarded(Body body, Handler onNoMemory) -> decltype(onNoMemory()) {
    try {
        return body();
    } catch (const std::exception&) {
        return onNoMemory();
    }
}

}  // namespace vrpki
