#pragma once

#include <initializer_list>
#include <optional>

#include "asn1/SharedBytes.h"

namespace vrpki {

// The byte string that all layers pass around: encodings, keys, digests, texts. Copies and slices
// share their bytes, which are wiped when the last owner lets them go.
class OctetArray {
public:
    OctetArray() = default;
    explicit OctetArray(Bytes bytes) : value_(bytes) {}
    explicit OctetArray(std::string_view text) : value_(asBytes(text)) {}

    // A new string of `size` bytes, all of which `fill(MutableBytes)` writes.
    template <class Fill>
    static OctetArray build(size_t size, Fill fill) {
        return OctetArray(SharedBytes::build(size, fill));
    }

    // Refers to a constant, or to a caller's input for the length of one call, without copying it.
    // Whatever is kept beyond the call is copied with the constructor from Bytes.
    static OctetArray borrow(Bytes bytes) { return OctetArray(SharedBytes::borrow(bytes)); }

    // `head`, then the parts.
    static OctetArray join(Bytes head, std::span<const OctetArray> parts);
    static OctetArray join(std::initializer_list<OctetArray> parts) { return join({}, parts); }

    // Stands for an encoding that was too long to make. It is empty, and so is every encoding that
    // would contain it, so that one look at the outermost tells whether all of it is there.
    static OctetArray oversized();
    bool isOversized() const { return oversized_; }

    Bytes bytes() const { return value_.bytes(); }
    operator Bytes() const { return bytes(); }
    std::string_view text() const { return asText(bytes()); }
    size_t size() const { return bytes().size(); }
    bool empty() const { return bytes().empty(); }
    friend bool operator==(const OctetArray& a, const OctetArray& b) { return equal(a, b); }

    // `part` lies within bytes().
    OctetArray slice(Bytes part) const { return OctetArray(value_.slice(part)); }

    // Adds to the value, in amortised time.
    void extend(Bytes more);

    // Beside its value the string has a result, which only append and setResultBuffer set apart
    // from it and which only assign reads: c.assign(a.append(b)) leaves a's value as it was.

    int getLength() const { return static_cast<int>(size()); }
    const uint8_t* getData();  // NUL-terminated; null when empty
    void setValueBuffer(const uint8_t* bytes, int length);
    void setResultBuffer(const uint8_t* bytes, int length);
    void setData(const uint8_t* bytes, int length);
    void setString(const char* text, int length);  // cut, or filled with zeros, to the length
    OctetArray& append(const OctetArray& other);
    OctetArray& assign(const OctetArray& other);
    void copyFrom(const OctetArray& other);
    void clear() { *this = {}; }

private:
    explicit OctetArray(SharedBytes value) : value_(std::move(value)) {}

    static std::optional<OctetArray> joinInPlace(Bytes head, std::span<const OctetArray> parts);

    const SharedBytes& result() const { return result_ ? *result_ : value_; }

    SharedBytes value_;
    std::optional<SharedBytes> result_;  // absent while it is the value
    bool oversized_ = false;
};

}  // namespace vrpki
