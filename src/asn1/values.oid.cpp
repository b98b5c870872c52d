#include <charconv>
#include <vector>

#include "asn1/values.h"

namespace vrpki {
namespace {

constexpr uint64_t kMaxArc = INT32_MAX;
constexpr size_t kMaxReadText = 29;
constexpr size_t kMaxWrittenText = 63;
constexpr size_t kMaxArcs = 10;
constexpr size_t kMaxTailBytes = 30;  // the subidentifiers from the third arc on

// Empty parts are skipped, and a part is read up to its first non-digit.
// No arcs when one is out of range.
std::vector<uint64_t> parseArcs(std::string_view text) {
    std::vector<uint64_t> arcs;
    while (!text.empty()) {
        const std::string_view part = text.substr(0, text.find('.'));
        text.remove_prefix(std::min(part.size() + 1, text.size()));
        if (part.empty()) continue;

        uint64_t arc = 0;
        const auto parsed = std::from_chars(part.data(), part.data() + part.size(), arc);
        if (parsed.ec == std::errc::result_out_of_range || arc > kMaxArc) return {};
        arcs.push_back(arc);
    }
    return arcs;
}

void appendSubidentifier(std::vector<uint8_t>& content, uint64_t value) {
    int shift = 0;
    while (value >> shift >= 0x80) shift += 7;
    for (; shift > 0; shift -= 7) content.push_back(static_cast<uint8_t>(value >> shift | 0x80));
    content.push_back(value & 0x7F);
}

}  // namespace

bool asnObjectIdentifier::setOIDValue(std::string_view text) {
    if (text.size() > kMaxWrittenText) return false;
    const std::vector<uint64_t> arcs = parseArcs(text);
    if (arcs.size() < 2 || arcs.size() > kMaxArcs) return false;

    std::vector<uint8_t> content;
    appendSubidentifier(content, 40 * arcs[0] + arcs[1]);
    const size_t headSize = content.size();
    for (const uint64_t arc : std::span(arcs).subspan(2)) appendSubidentifier(content, arc);
    if (content.size() - headSize > kMaxTailBytes) return false;
    setValue(OctetArray(content));
    return true;
}

std::string asnObjectIdentifier::getOIDValue() const {
    const Bytes content = getValue();
    if (content.empty()) return {};
    if (content[0] & 0x80) return std::string(kUnreadable);

    const int firstArc = std::min(content[0] / 40, 2);
    std::string text = std::to_string(firstArc) + '.' + std::to_string(content[0] - 40 * firstArc);
    uint64_t arc = 0;
    for (const uint8_t byte : content.subspan(1)) {
        arc = arc << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) (text += '.') += std::to_string(std::exchange(arc, 0));
        if (arc > kMaxArc >> 7 || text.size() > kMaxReadText) return std::string(kUnreadable);
    }
    return text;
}

}  // namespace vrpki
