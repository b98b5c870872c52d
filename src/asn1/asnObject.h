#pragma once

#include <ctime>
#include <string>

#include "asn1/CDebug.h"
#include "asn1/encoding.h"

namespace vrpki {

// What the decoders return.
inline constexpr int kDecoded = 0;
inline constexpr int kDecodeFailed = -1;
inline constexpr int kAsnBadTag = 1000010;
inline constexpr int kAsnBadLength = 1000020;
inline constexpr int kAsnEmpty = 1000030;
inline constexpr int kAsnEmptySequence = 1000040;

enum class asnTagMode {
    kUntagged = 0,
    kImplicit = 1,
    kExplicit = 2,
    kUnresolved = 3,  // decoded with a context tag; the structure around it knows which kind
};

// One ASN.1 value: its content bytes, the universal tag of its class and, optionally, a context
// tag.
class asnObject : public CDebug {
public:
    explicit asnObject(uint8_t universalTag = 0) : universalTag_(universalTag) {}

    uint8_t getUniversalTag() const { return universalTag_; }
    void setUniversalTag(uint8_t tag) { universalTag_ = tag; }
    asnTagMode getTagMode() const { return tagMode_; }
    int getContextNumber() const { return contextNumber_; }
    void setTagging(asnTagMode mode, int number);

    // As kExplicit, the content is decoded once more; if it is no such value it stays as it is.
    void resolveTagging(asnTagMode mode);

    // An empty value changes nothing.
    void setValue(const OctetArray& value);
    void setValueBytes(const uint8_t* bytes, int length);

    const OctetArray& getValue() const { return content_; }
    const OctetArray& getContent() const { return content_; }
    int getContentLength() const { return content_.getLength(); }
    std::string getStringValue() const { return std::string(untilNul(content_.text())); }

    // Empty when the content reaches der::kLengthLimit.
    OctetArray doASNEncoding() const { return encodeTLV(); }
    OctetArray encodeTLV() const;
    OctetArray encodeUniversalTLV() const { return encodeElement(universalTag_, content_); }

    // The input is exactly one element, with the universal tag or any context or private tag.
    // After a failure the content is what it was.
    int doASNDecoding(const OctetArray& der) {
        return der.empty() ? kDecodeFailed : decodeTLV(der);
    }
    int decodeTLV(const OctetArray& der);

    // 0 unless the whole content is elements, all of types that this library has a class for.
    int getElementCount() const;
    int addElement(const OctetArray& element);

    // Minimal big-endian bytes without a sign byte, and back modulo 2^32.
    static OctetArray intToBytes(uint32_t value);
    static uint32_t bytesToInt(Bytes bytes);
    static void reverseBytes(MutableBytes bytes) { std::ranges::reverse(bytes); }

    // The calendar. The runtime is trusted with the years 1971 to 2037 alone; any other year is
    // handled through an equivalent one, with the same leap status and weekdays.

    static int64_t makeTime(const std::tm& localTime);
    static void localTimeAnyYear(int64_t time, std::tm& localTime);
    static void splitTimeAnyYear(int64_t time, std::tm& utcTime);
    static int64_t timeGmAnyYear(const std::tm& utcTime);
    static int getEquivalentYear(int year);
    static int64_t secondsBetweenYears(int year, int fromYear);
    static bool isCenturyNonLeap(int year) { return year % 100 == 0 && year % 400 != 0; }
    static int centuryLeapOffset(int year);
    static void toLocalTime(int64_t time, std::tm& localTime);
    static void toUTCTime(int64_t time, std::tm& utcTime) { splitTimeAnyYear(time, utcTime); }
    static void copyTm(const std::tm& from, std::tm& to) { to = from; }

protected:
    uint8_t getDecodedTag() const { return decodedTag_; }
    void setContent(OctetArray content) { content_ = std::move(content); }

    enum class TagRule { kOwnOrContext, kAny };
    int decodeTLV(const OctetArray& der, TagRule rule);

private:
    void classifyTag(uint8_t tag);

    OctetArray content_;
    asnTagMode tagMode_ = asnTagMode::kUntagged;
    int contextNumber_ = der::kNoContextNumber;
    uint8_t universalTag_;
    uint8_t decodedTag_ = 0;
};

// The base of a class with a universal tag of its own.
template <uint8_t Tag>
class asnUniversal : public asnObject {
public:
    asnUniversal() : asnObject(Tag) {}
};

}  // namespace vrpki
