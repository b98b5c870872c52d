#include "asn1/OctetArray.h"

namespace vrpki {
namespace {

Bytes bytesOrNone(const uint8_t* bytes, int length) {
    return bytes && length > 0 ? Bytes(bytes, length) : Bytes();
}

}  // namespace

OctetArray OctetArray::join(Bytes head, std::span<const OctetArray> parts) {
    size_t size = head.size();
    for (const OctetArray& part : parts) size += part.size();
    return build(size, [&](MutableBytes joined) {
        auto next = std::ranges::copy(head, joined.begin()).out;
        for (const OctetArray& part : parts) next = std::ranges::copy(part.bytes(), next).out;
    });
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
    value_.terminate();
    return bytes().data();
}

void OctetArray::setValueBuffer(const uint8_t* bytes, int length) {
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
        for (uint8_t& byte : value) byte = *text ? *text++ : 0;
    });
}

OctetArray& OctetArray::append(const OctetArray& other) {
    if (!other.empty()) result_ = join({*this, other}).value_;
    return *this;
}

OctetArray& OctetArray::assign(const OctetArray& other) {
    return *this = OctetArray(other.result());
}

void OctetArray::copyFrom(const OctetArray& other) {
    if (other.empty()) return setValueBuffer(nullptr, 0);
    *this = OctetArray(other.value_);
}

}  // namespace vrpki
