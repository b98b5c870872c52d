/*
 * Builds and edits byte strings on top of SharedBytes, whose blocks stay shared between copies
 * until a change needs a new one. Joining first tries to grow the longest part where it lies, and
 * otherwise copies everything into one new run. Replacing only the value keeps the former result
 * beside it, whereas assigning a whole new object drops the result and the oversized mark too.
 */
#include "asn1/OctetArray.h"

namespace vrpki {
namespace {

// A negative length must end here, since as a size_t it would become a huge one.
Bytes bytesOrNone(const uint8_t* bytes, int length) {
    return bytes && length > 0 ? Bytes(bytes, length) : Bytes();
}

}  // namespace

OctetArray OctetArray::join(Bytes head, std::span<const OctetArray> parts) {
    if (auto joined = joinInPlace(head, parts)) return std::move(*joined);
    size_t size = head.size();
    for (const OctetArray& part : parts) size += part.size();
    return build(size, [&](MutableBytes joined) {
        auto next = std::ranges::copy(head, joined.begin()).out;
        for (const OctetArray& part : parts) next = std::ranges::copy(part.bytes(), next).out;
    });
}

// A long part takes the others into the room around it, so that a large content is not copied
// again for every element that encloses it.
std::optional<OctetArray> OctetArray::joinInPlace(Bytes head, std::span<const OctetArray> parts) {
    const auto longest = std::ranges::max_element(parts, {}, &OctetArray::size);
    if (longest == parts.end() || longest->size() < SharedBytes::kRoomyFrom) return std::nullopt;
    // With a head of 4 bytes and parts of 3, 300,000 and 10, front is 7 and back is 10.
    size_t front = head.size(), back = 0;
    for (auto part = parts.begin(); part != longest; ++part) front += part->size();
    for (auto part = longest + 1; part != parts.end(); ++part) back += part->size();
    auto joined = longest->value_.widen(front, back, [&](MutableBytes before, MutableBytes after) {
        auto next = std::ranges::copy(head, before.begin()).out;
        for (auto part = parts.begin(); part != longest; ++part) {
            next = std::ranges::copy(part->bytes(), next).out;
        }
        next = after.begin();
        for (auto part = longest + 1; part != parts.end(); ++part) {
            next = std::ranges::copy(part->bytes(), next).out;
        }
    });
    if (!joined) return std::nullopt;
    return OctetArray(std::move(*joined));
}

OctetArray OctetArray::oversized() {
    OctetArray marker;
    marker.oversized_ = true;
    return marker;
}

void OctetArray::extend(Bytes more) {
    value_.extend(more);
    result_.reset();
}

const uint8_t* OctetArray::getData() {
    // Must run before the pointer is taken, because it may move the value to a new block.
    value_.terminate();
    return bytes().data();
}

void OctetArray::setValueBuffer(const uint8_t* bytes, int length) {
    // Saves what assign would read before the value behind it is replaced.
    result_ = result();
    value_ = SharedBytes(bytesOrNone(bytes, length));
}

void OctetArray::setResultBuffer(const uint8_t* bytes, int length) {
    result_ = SharedBytes(bytesOrNone(bytes, length));
}

void OctetArray::setData(const uint8_t* bytes, int length) {
    *this = OctetArray(bytesOrNone(bytes, length));
}

void OctetArray::setString(const char* text, int length) {
    if (!text || length < 1) return setValueBuffer(nullptr, 0);
    *this = build(length, [&](MutableBytes value) {
        // The pointer stops at the NUL, so "ab" with length 4 gives 61 62 00 00.
        for (uint8_t& byte : value) byte = *text ? *text++ : 0;
    });
}

OctetArray& OctetArray::append(const OctetArray& other) {
    // Starts from the value, not from an earlier result: after a.append(b).append(c) with a
    // non-empty c, the result is a's value and c, without b.
    if (!other.empty()) result_ = join({*this, other}).value_;
    return *this;
}

OctetArray& OctetArray::assign(const OctetArray& other) {
    // The temporary holds its own share of the result, so other may be this same string.
    return *this = OctetArray(other.result());
}

void OctetArray::copyFrom(const OctetArray& other) {
    if (other.empty()) return setValueBuffer(nullptr, 0);
    *this = OctetArray(other.value_);
}

}  // namespace vrpki
