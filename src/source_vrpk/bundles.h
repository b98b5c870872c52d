#pragma once

#include "source_vrpk/CaSection.h"
#include "source_vrpk/locations.h"

// CA bundles: a SEQUENCE of certificates, the issuing CA first and the root last.
namespace vrpki {

// Damage shows as fewer certificates.
class CaPubs {
public:
    explicit CaPubs(const OctetArray& der);

    size_t count() const { return count_; }

    // An index beyond the last gives the last; empty when there is none.
    OctetArray at(size_t index) const;

    // Fails unless it holds a certificate.
    [[nodiscard]] uint32_t checkNotEmpty(CoreCall& call) const;

private:
    asnSequence list_;
    size_t count_ = 0;
    bool hasBytes_;
};

// Of all the files that the table names, as they are.
[[nodiscard]] uint32_t readBundle(CoreCall& call, const CaTable& table, OctetArray& bundle);

// From CA to issuer in the directory at the location, starting at the DN.
[[nodiscard]] uint32_t fetchBundle(CoreCall& call, Location directory, std::string dn,
                                   OctetArray& bundle);

// A bundle kept in the folder CAPUBS below the base directory.
class BundleFile {
public:
    // Names come from certificates, so one that could lead out of the folder is refused.
    [[nodiscard]] uint32_t locate(CoreCall& call, const ApiContext& context, std::string_view name);

    [[nodiscard]] uint32_t read(CoreCall& call, OctetArray& bundle) const;
    [[nodiscard]] uint32_t write(CoreCall& call, const OctetArray& bundle) const;

    // Of the table's files up to the first self-issued one. A missing first file is downloaded, and
    // kept only if it is a CA certificate in date, not self-issued, signed by the second file, and
    // named as the bundle is.
    [[nodiscard]] uint32_t build(CoreCall& call, const CaTable& table) const;

private:
    std::string name_;
    std::string folder_;
    std::string path_;
};

}  // namespace vrpki
