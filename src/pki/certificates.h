#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "asn1/oids.h"
#include "asn1/types/certificate.h"

// What every handler first does with a certificate: decode it, and find its extensions.
namespace vrpki {

// The extensions of a certificate, a CRL or a CRL entry, up to the first that does not decode.
class ExtensionList {
public:
    struct Entry {
        std::string id;
        OctetArray value;  // the DER inside extnValue
    };

    enum class Fault {
        kNone,
        kList,  // absent, empty or no Extensions at all
        kExtension,
    };

    explicit ExtensionList(const OctetArray& der);

    Fault fault() const { return fault_; }
    bool ok() const { return fault_ == Fault::kNone; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // The value of the first, or the last, extension with exactly this identifier; null for none.
    // Null means "absent" only when the list is ok().
    const OctetArray* first(oid::Text id) const;
    const OctetArray* last(oid::Text id) const;

    // Whether an extension marked critical is none of these.
    bool hasCriticalOtherThan(std::initializer_list<oid::Text> understood) const;

private:
    std::vector<Entry> entries_;
    std::vector<std::string> criticalIds_;
    Fault fault_ = Fault::kList;
};

// A certificate with its tbsCertificate, decoded once. A part that does not decode reads as empty.
class DecodedCertificate {
public:
    enum class Fault { kNone, kCertificate, kTbsCertificate };

    explicit DecodedCertificate(const OctetArray& der);

    Fault fault() const { return fault_; }
    bool ok() const { return fault_ == Fault::kNone; }

    const OctetArray& der() const { return der_; }
    const Certificate& certificate() const { return certificate_; }
    const TBSCertificate& tbs() const { return tbs_; }

    const ExtensionList& extensions() const;

    // The DER of the RSAPublicKey; nothing when the subjectPublicKeyInfo does not decode.
    std::optional<OctetArray> publicKey() const;

    // The DER by which PKCS#7 names this certificate.
    OctetArray issuerAndSerialNumber() const;

private:
    OctetArray der_;
    Certificate certificate_;
    TBSCertificate tbs_;
    Fault fault_ = Fault::kCertificate;
    mutable std::optional<ExtensionList> extensions_;  // decoded at the first use
};

// The signed part of a CRL; nothing when that or the CRL does not decode.
std::optional<TBSCertList> tbsCertListOf(const OctetArray& crl);

}  // namespace vrpki
