#pragma once

#include <functional>

#include "pki/CtCertificate.h"
#include "source_vrpk/RevocationCheck.h"
#include "source_vrpk/bundles.h"

namespace vrpki {

// A certificate with the next of its chain; the last is its own issuer.
struct ChainLink {
    CtCertificate::Result verifyStrict(CertificateTypeCode type,
                                       CertificateTypeCode issuerType) const {
        return CtCertificate::verifyCertificateStrict(subject, type, issuer, issuerType, time);
    }

    const DecodedCertificate& subject;
    const DecodedCertificate& issuer;
    size_t position;
    size_t depth;  // the position of the root
    std::string_view time;
};

// A certificate and the CA certificates above it, the root last.
class Chain {
public:
    static constexpr size_t kMaxAuthorities = 5;

    // How a verifier types and checks one link.
    using Rule = std::function<CtCertificate::Result(const ChainLink&)>;

    explicit Chain(DecodedCertificate first);

    size_t depth() const { return certificates_.size() - 1; }
    const DecodedCertificate& operator[](size_t position) const {
        return certificates_.at(position);
    }

    // Both fail where the chain would grow too long.
    [[nodiscard]] uint32_t add(CoreCall& call, const OctetArray& authority);
    [[nodiscard]] uint32_t add(CoreCall& call, const CaPubs& bundle, size_t count);

    // Each CA certificate must be in date and have names that can be read.
    [[nodiscard]] uint32_t checkAuthorities(CoreCall& call) const;

    // Applies the rule to every link from the bottom up, and stops at the first that fails it.
    CtCertificate::Result walk(const Rule& rule) const;

    // The same, with a failure recorded as VRPK_E_CHAIN.
    [[nodiscard]] uint32_t verify(CoreCall& call, const Rule& rule) const;

    // A certificate in a CRL that the next one must have signed.
    RevocationCheck lookUp(size_t position, const OctetArray& crl) const;

    // The ways to end once the links have passed.

    [[nodiscard]] uint32_t finishWithoutCrl(CoreCall& call, int32_t mode) const;

    // The first certificate against a CRL, which must have come and be in date.
    [[nodiscard]] uint32_t checkAgainstCrl(CoreCall& call,
                                           const std::optional<OctetArray>& crl) const;

    // A certificate against the list at its own distribution point in a directory. Unless the
    // attribute is given, the point names it.
    [[nodiscard]] uint32_t checkAgainstDirectory(
        CoreCall& call, size_t position,
        std::optional<DirectoryAttributeKind> attribute = {}) const;

private:
    std::vector<DecodedCertificate> certificates_;
};

// The issuer's name, once the subject's has proved readable too.
[[nodiscard]] uint32_t readNames(CoreCall& call, const DecodedCertificate& certificate,
                                 std::string& issuerDn);

}  // namespace vrpki
