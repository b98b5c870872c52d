/*
 * Decodes certificates, extension lists and CRLs into objects that other code can query without
 * handling decoding errors at each step. A DecodedCertificate decodes its outer layers at
 * construction and its extensions on request. Failures are kept as a fault beside whatever could
 * be read.
 */
#include "pki/certificates.h"

#include "asn1/types/extensions.h"

namespace vrpki {

ExtensionList::ExtensionList(const OctetArray& der) {
    const auto list = decodeAs<Extensions>(der);
    if (!list) return;

    // Set ahead of the loop so that an early return leaves the right fault. If the second of three
    // extensions is bad, the list keeps one entry and reports kExtension.
    fault_ = Fault::kExtension;
    entries_.reserve(list->getCount());
    for (const OctetArray& element : *list) {
        const auto extension = decodeAs<Extension>(element);
        if (!extension) return;
        entries_.push_back({extension->getExtnID(), extension->getExtnValue()});
        if (extension->getCritical()) criticalIds_.push_back(extension->getExtnID());
    }
    fault_ = Fault::kNone;
}

const OctetArray* ExtensionList::first(oid::Text id) const {
    const auto entry = std::ranges::find(entries_, id, &Entry::id);
    return entry == entries_.end() ? nullptr : &entry->value;
}

// The pointer leads into entries_, so it must not be used after the list is gone.
const OctetArray* ExtensionList::last(oid::Text id) const {
    const auto entry = std::ranges::find(entries_.rbegin(), entries_.rend(), id, &Entry::id);
    return entry == entries_.rend() ? nullptr : &entry->value;
}

// False when nothing is critical. Extensions after an undecodable one are not seen, so a caller
// needs ok() as well.
bool ExtensionList::hasCriticalOtherThan(std::initializer_list<oid::Text> understood) const {
    return !std::ranges::all_of(criticalIds_, [&](const std::string& id) {
        return std::ranges::find(understood, id) != understood.end();
    });
}

DecodedCertificate::DecodedCertificate(const OctetArray& der) : der_(der) {
    // A failed decoding may have filled some fields, so the object is reset to read as empty. In
    // this branch fault_ keeps its initial kCertificate.
    if (!decodeInto(certificate_, der)) {
        certificate_ = {};
    } else if (!decodeInto(tbs_, certificate_.getTbsCertificate())) {
        tbs_ = {};
        fault_ = Fault::kTbsCertificate;
    } else {
        fault_ = Fault::kNone;
    }
}

const ExtensionList& DecodedCertificate::extensions() const {
    // The first call writes a mutable member although the method is const, so threads sharing a
    // certificate must not make that call at the same time.
    if (!extensions_) extensions_.emplace(tbs_.getExtensions());
    return *extensions_;
}

std::optional<OctetArray> DecodedCertificate::publicKey() const {
    const auto info = decodeAs<SubjectPublicKeyInfo>(tbs_.getSubjectPublicKeyInfo());
    if (!info) return {};
    return info->getSubjectPublicKey();
}

OctetArray DecodedCertificate::issuerAndSerialNumber() const {
    IssuerAndSerialNumber name;
    name.setIssuer(tbs_.getIssuer());
    name.setSerialNumber(tbs_.getSerialNumber());
    return name.encode();
}

std::optional<TBSCertList> tbsCertListOf(const OctetArray& crl) {
    const auto list = decodeAs<CertificateList>(crl);
    return list ? decodeAs<TBSCertList>(list->getTbsCertList()) : std::nullopt;
}

}  // namespace vrpki
