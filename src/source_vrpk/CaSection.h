#pragma once

#include <vector>

#include "source_vrpk/CoreCall.h"

namespace vrpki {

struct ConfiguredCa {
    std::string url;
    std::string path;
};

// The issuing CA first, then each issuer up to the root.
using CaTable = std::vector<ConfiguredCa>;

// The name of the section for the certificates that a CA issues: the first component of its DN.
std::string sectionNameOf(std::string_view dn);

// The section of Certinfo.conf for the certificates of one issuer.
class CaSection {
public:
    CaSection(const ApiContext& context, std::string_view issuerDn);

    // The first component of the issuer's DN.
    const std::string& name() const { return name_; }

    [[nodiscard]] uint32_t readTable(CoreCall& call, CaTable& table) const;
    [[nodiscard]] uint32_t readCrlPath(CoreCall& call, std::string& path) const;

private:
    uint32_t readValue(CoreCall& call, std::string_view key, std::string& value) const;
    uint32_t readCa(CoreCall& call, int number, ConfiguredCa& ca) const;

    const ApiContext& context_;
    std::string name_;
};

}  // namespace vrpki
