// Certinfo.conf, which names the CA certificates to be trusted.

#include "source_vrpk/CaSection.h"
#include "source_vrpk/VRUtil.h"
#include "text/ascii.h"
#include "text/format.h"

namespace vrpki {
namespace {

// The reader leaves tabs and a trailing comment in a value.
std::optional<int> depthOf(std::string_view value) {
    std::string digits(value.substr(0, value.find('#')));
    std::erase(digits, '\t');
    const auto depth = wholeNumber<unsigned>(digits);
    if (!depth || *depth > VRPK_MAX_CA_ENTRIES) return {};
    return static_cast<int>(*depth);
}

}  // namespace

std::string sectionNameOf(std::string_view dn) {
    return std::string(dn.substr(0, dn.find(',')));
}

CaSection::CaSection(const ApiContext& context, std::string_view issuerDn)
    : context_(context), name_(sectionNameOf(issuerDn)) {}

uint32_t CaSection::readTable(CoreCall& call, CaTable& table) const {
    std::string value;
    if (const uint32_t code = readValue(call, "CERTDEPTH", value)) return code;
    const auto depth = depthOf(value);
    if (!depth) return call.fail(errors::kInvalidParameter);

    for (int number = 1; number <= *depth; ++number) {
        if (const uint32_t code = readCa(call, number, table.emplace_back())) return code;
    }
    return kOk;
}

uint32_t CaSection::readCrlPath(CoreCall& call, std::string& path) const {
    return readValue(call, "USER_CRL_PATH", path);
}

// The DN is there for whoever edits the file, but it must be there.
uint32_t CaSection::readCa(CoreCall& call, int number, ConfiguredCa& ca) const {
    static_assert(VRPK_MAX_CA_ENTRIES < 10, "the keys have one digit after their zero");
    std::string dn;
    if (const uint32_t code = readValue(call, format("CA0%d_DN", number), dn)) return code;
    if (const uint32_t code = readValue(call, format("CA0%d_URL", number), ca.url)) return code;
    return readValue(call, format("CA0%d_PATH", number), ca.path);
}

uint32_t CaSection::readValue(CoreCall& call, std::string_view key, std::string& value) const {
    if (!context_.confFilePath) return call.fail(errors::kNoBaseDir);
    const std::string path = format("%sCertinfo.conf", *context_.confFilePath);
    const uint32_t code = readConfValue(call, path, format("[%s]", name_), key, value);
    if (code != kOk) call.putDetail(code, context_.errMsg.value_or(""));
    return call.passOn(code);
}

}  // namespace vrpki
