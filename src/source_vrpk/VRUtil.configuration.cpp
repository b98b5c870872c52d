#include "source_vrpk/VRUtil.h"
#include "text/callerText.h"
#include "text/format.h"

using namespace vrpki;

namespace {

using Lines = std::vector<std::string>;

// Each line keeps its line feed, and CR LF counts as one. A long line is several.
Lines splitLines(std::string_view text) {
    constexpr size_t kLongestLine = 1023;
    Lines lines(1);
    for (; !text.empty(); text.remove_prefix(1)) {
        if (text.starts_with("\r\n")) continue;
        lines.back() += text[0];
        if (text[0] == '\n' || lines.back().size() == kLongestLine) lines.emplace_back();
    }
    return lines;
}

bool isHeader(std::string_view line, std::string_view section) {
    return line.size() == section.size() + 1 && line[0] != '\n' &&
           line.find(section) != std::string_view::npos;
}

// Existing files rely on the loose search: the key anywhere in a line, and no end to a section.
std::optional<std::string> findValue(std::span<std::string> lines, std::string_view key) {
    for (std::string& line : lines) {
        std::erase_if(line, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
        const size_t found = line.find(key);
        if (line.starts_with('#') || found == std::string::npos) continue;
        return line.substr(std::min(found + key.size() + 1, line.size()));
    }
    return {};
}

// An empty value is found, and is a failure all the same.
uint32_t lookUp(CoreCall& call, const std::string& path, std::string_view section,
                std::string_view key, std::optional<std::string>& value) {
    const auto fail = [&](const Error& error, const auto&... names) {
        call.putMessage({error.code, format(error.message, path, names...)});
        return error.code;
    };
    OctetArray content;
    if (loadFile(path, content)) return fail(errors::kConfFileMissing);

    Lines lines = splitLines(content.text());
    const auto header =
        std::ranges::find_if(lines, [&](const auto& line) { return isHeader(line, section); });
    if (header == lines.end()) return fail(errors::kConfSectionMissing, section);

    value = findValue({header, lines.end()}, key);
    return value && !value->empty() ? kOk : fail(errors::kConfValueMissing, key);
}

}  // namespace

uint32_t vrpki::readConfValue(CoreCall& call, const std::string& path, std::string_view section,
                              std::string_view key, std::string& value) {
    std::optional<std::string> found;
    const uint32_t code = lookUp(call, path, section, key, found);
    if (found) value = untilNul(*found);
    return code;
}

uint32_t VRPK_GetConfFileInfo(ApiContext** handle, const char* path, const char* section,
                              const char* key, char* value) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(path, section, key, value)) return call.fail(errors::kInvalidParameter);
        std::optional<std::string> found;
        const uint32_t code = lookUp(call, path, section, key, found);
        if (found) copyToField({value, VRPK_CONF_VALUE_SIZE}, *found);
        return code;
    });
}

uint32_t VRPK_GetConfFilePath(ApiContext** handle, char** path) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (!path) return call.fail(errors::kInvalidParameter);
        return context.confFilePath ? handOver(*context.confFilePath, path) : kOk;
    });
}
