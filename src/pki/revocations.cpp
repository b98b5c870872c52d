/*
 * Walks the entries of a revocation list in order until one has the wanted serial number, then
 * reads the reason from its extensions. Entries behind the match are not looked at, but an
 * unreadable one before it ends the search.
 */
#include "pki/revocations.h"

#include "pki/certificates.h"

namespace vrpki {
namespace {

int reasonIn(const ExtensionList& entryExtensions) {
    int reason = 0;
    for (const auto& [id, value] : entryExtensions) {
        const auto code = id == oid::kReasonCode ? decodeAs<asnEnumerated>(value) : std::nullopt;
        // Only the first content byte counts, and if the extension occurs twice, the last readable
        // one wins.
        if (code && !code->getValue().empty()) reason = code->getValue().bytes().front();
    }
    return reason == 0 ? Revocation::kUnspecified : reason;
}

}  // namespace

// SEQUENCE OF SEQUENCE {
//     userCertificate INTEGER, revocationDate Time, crlEntryExtensions Extensions OPTIONAL }
Revocation findRevocation(const OctetArray& revokedCertificates, Bytes serialNumber) {
    using Status = Revocation::Status;
    if (revokedCertificates.empty()) return {Status::kNotListed};
    const auto list = der::readExactly(revokedCertificates);
    if (!list) return {Status::kUnreadable};

    der::Reader entries(list->content);
    while (const auto entry = entries.next(der::kSequence)) {
        der::Reader fields(entry->content);
        const auto userCertificate = fields.next(der::kInteger);
        const auto date = fields.next();
        const auto extensions = fields.next();
        // The third field may be missing, so its absence is no error. What shows a broken or a
        // surplus field is that the reader has not reached the end.
        if (!userCertificate || !date || !fields.atEnd()) return {Status::kUnreadable};
        // Compares content bytes, not numbers, so the caller's serial needs its sign byte: 80 hex
        // is stored as 00 80.
        if (!equal(userCertificate->content, serialNumber)) continue;

        const ExtensionList found(extensions ? revokedCertificates.slice(extensions->encoding)
                                             : OctetArray());
        return {Status::kListed, reasonIn(found), revokedCertificates.slice(date->encoding)};
    }
    return {entries.atEnd() ? Status::kNotListed : Status::kUnreadable};
}

}  // namespace vrpki
