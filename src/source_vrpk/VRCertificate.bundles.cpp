// Reading, building and keeping CA bundles.

#include "pki/CtCertificate.h"
#include "platform/files.h"
#include "source_vrpk/Chain.h"
#include "source_vrpk/VRUtil.h"
#include "source_vrpk/bundles.h"
#include "source_vrpk/certificateReaders.h"
#include "source_vrpk/validity.h"
#include "text/format.h"

namespace vrpki {
namespace {

bool isSelfIssued(const DecodedCertificate& certificate) {
    const auto issuer = tryToRead(readIssuerDn, certificate);
    return issuer && issuer == tryToRead(readSubjectDn, certificate);
}

uint32_t encodeBundle(CoreCall& call, std::span<const OctetArray> certificates,
                      OctetArray& bundle) {
    bundle = encodeElement(der::kSequence, certificates);
    return bundle.empty() ? call.fail(errors::kNoBundle) : kOk;
}

// What a genuine CA 1 always is: a CA in date, not self-issued, signed by the CA above it, and of
// the section's name, since the section is cut from the issuer of its users. The CA above signs its
// own users and other CAs too, and a root itself, so that signature alone says too little.
bool isUsableDownload(const DecodedCertificate& ca, const DecodedCertificate& issuer,
                      std::string_view section) {
    const auto link = CtCertificate::verifyValidityAndSignature(ca, issuer, presentKoreanTime());
    if (link != CtCertificate::Result::kValid) return false;
    if (!CtCertificate::isCertificationAuthority(ca) || isSelfIssued(ca)) return false;
    const auto subjectDn = tryToRead(readSubjectDn, ca);
    return subjectDn && sectionNameOf(*subjectDn) == section;
}

// Anyone on the way can answer plain HTTP, so the file of the next CA of the table must vouch for
// what comes. Without a next CA the download would be the root, which only a file can be.
uint32_t downloadIssuingCa(CoreCall& call, const CaTable& table, std::string_view section,
                           OctetArray& der) {
    if (table.size() < 2) return call.fail(errors::kCaRefused);
    OctetArray issuer;
    if (const uint32_t code = readFile(call, table[1].path, issuer)) return call.passOn(code);

    if (const uint32_t code = download(table.front().url, der)) return call.passOn(code);
    if (!isUsableDownload(DecodedCertificate(der), DecodedCertificate(issuer), section)) {
        return call.fail(errors::kCaRefused);
    }
    // The file only saves the next download.
    std::ignore = writeFile(table.front().path, der);
    return kOk;
}

uint32_t obtainCa(CoreCall& call, const CaTable& table, size_t index, std::string_view section,
                  OctetArray& der) {
    const uint32_t code = readFile(call, table[index].path, der);
    if (code == kOk || index > 0) return call.passOn(code);
    return downloadIssuingCa(call, table, section, der);
}

std::optional<std::string> textOfField(std::span<const char> field) {
    const std::string_view text = untilNul({field.data(), field.size()});
    if (text.size() == field.size()) return {};
    return std::string(text);
}

// Nothing for a table that is too long, or in which a text has no end.
std::optional<CaTable> tableOf(const CaConfEntry* entries) {
    const int count = entries[0].depth;
    if (count > VRPK_MAX_CA_ENTRIES) return {};
    CaTable table;
    for (int i = 0; i < count && i < entries[i].depth; ++i) {
        const auto url = textOfField(entries[i].url);
        const auto path = textOfField(entries[i].path);
        if (!url || !path) return {};
        table.push_back({*url, *path});
    }
    return table;
}

}  // namespace

CaPubs::CaPubs(const OctetArray& der) : hasBytes_(!der.empty()) {
    list_.decodeTLV(der);
    for (der::Reader certificates(list_.getValue()); certificates.next();) ++count_;
}

OctetArray CaPubs::at(size_t index) const {
    return list_.getElement(static_cast<int>(index));
}

uint32_t CaPubs::checkNotEmpty(CoreCall& call) const {
    if (!hasBytes_) return call.fail(errors::kDecodingFailed);
    return count_ == 0 ? uint32_t{VRPK_E_EMPTY_BUNDLE} : kOk;
}

uint32_t readBundle(CoreCall& call, const CaTable& table, OctetArray& bundle) {
    std::vector<OctetArray> certificates;
    for (const ConfiguredCa& ca : table) {
        if (const uint32_t code = readFile(call, ca.path, certificates.emplace_back())) {
            return call.passOn(code);
        }
    }
    return encodeBundle(call, certificates, bundle);
}

uint32_t fetchBundle(CoreCall& call, Location directory, std::string dn, OctetArray& bundle) {
    std::vector<OctetArray> certificates;
    directory.dn = std::move(dn);
    while (directory.dn && certificates.size() < Chain::kMaxAuthorities) {
        const auto der = fetchFromDirectory(directory, DirectoryAttributeKind::kCaCertificate);
        if (!der) break;
        const DecodedCertificate ca(certificates.emplace_back(*der));
        directory.dn = isSelfIssued(ca) ? std::nullopt : tryToRead(readIssuerDn, ca);
    }
    if (certificates.empty()) return call.fail(errors::kNoBundle);
    return encodeBundle(call, certificates, bundle);
}

uint32_t BundleFile::locate(CoreCall& call, const ApiContext& context, std::string_view name) {
    if (!context.confFilePath) return call.fail(errors::kNoBaseDir);
    if (name.find_first_of("/\\") != std::string_view::npos) {
        return call.fail(errors::kFileStatus.code, format(errors::kFileStatus.message, name));
    }
    name_ = name;
    folder_ = format("%sCAPUBS", *context.confFilePath);
    path_ = format("%s/%s.cpb", folder_, name);
    return kOk;
}

uint32_t BundleFile::read(CoreCall& call, OctetArray& bundle) const {
    return call.passOn(readFile(call, path_, bundle));
}

uint32_t BundleFile::write(CoreCall& call, const OctetArray& bundle) const {
    files::makeFolder(folder_.c_str());
    return call.passOn(writeFile(path_, bundle));
}

uint32_t BundleFile::build(CoreCall& call, const CaTable& table) const {
    std::vector<OctetArray> certificates;
    for (size_t i = 0; i < table.size(); ++i) {
        if (const uint32_t code = obtainCa(call, table, i, name_, certificates.emplace_back()))
            return code;
        if (isSelfIssued(DecodedCertificate(certificates.back()))) break;
    }
    OctetArray bundle;
    if (const uint32_t code = encodeBundle(call, certificates, bundle)) return code;
    return write(call, bundle);
}

}  // namespace vrpki

using namespace vrpki;

uint32_t GetCACertCountFromCaPubs(ApiContext** handle, const uint8_t* bundle, uint32_t bundleLength,
                                  uint32_t* count) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(bundle, count)) return call.fail(errors::kInvalidParameter);
        const CaPubs certificates(input(bundle, bundleLength));
        if (bundleLength > 0) *count = static_cast<uint32_t>(certificates.count());
        return certificates.checkNotEmpty(call);
    });
}

uint32_t GetCACertFromCaPubs(ApiContext** handle, const uint8_t* bundle, uint32_t bundleLength,
                             int32_t index, uint8_t** cert, uint32_t* certLength) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(bundle, cert, certLength)) return call.fail(errors::kInvalidParameter);
        if (bundleLength == 0) return call.fail(errors::kDecodingFailed);
        const CaPubs certificates(input(bundle, bundleLength));
        return handOver(certificates.at(std::max(index, 0)), {cert, certLength});
    });
}

uint32_t VRPK_GetCaPubsFromHTTPWithCert(ApiContext** handle, const uint8_t* cert,
                                        uint32_t certLength, uint8_t** bundle,
                                        uint32_t* bundleLength, int32_t* depth) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, bundle, bundleLength, depth)) return call.fail(errors::kInvalidParameter);
        std::string issuerDn;
        const DecodedCertificate certificate(input(cert, certLength));
        if (const uint32_t code = readIssuerDn(call, certificate, issuerDn))
            return call.passOn(code);

        CaTable table;
        OctetArray der;
        if (const uint32_t code = CaSection(context, issuerDn).readTable(call, table)) return code;
        if (const uint32_t code = readBundle(call, table, der)) return code;
        handOver(der, {bundle, bundleLength});
        *depth = static_cast<int32_t>(table.size());
        return kOk;
    });
}

uint32_t VRPK_MakeCaPubsV(ApiContext** handle, const CaConfEntry* table, uint32_t,
                          const char* name) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        const auto authorities = anyNull(table, name) ? std::nullopt : tableOf(table);
        if (!authorities) return call.fail(errors::kInvalidParameter);
        BundleFile file;
        if (const uint32_t code = file.locate(call, context, name)) return code;
        return file.build(call, *authorities);
    });
}

uint32_t VRPK_GetCaPubsFromLDAPWithCert(ApiContext** handle, const uint8_t* cert,
                                        uint32_t certLength, uint8_t** bundle,
                                        uint32_t* bundleLength) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(cert, bundle, bundleLength)) return call.fail(errors::kInvalidParameter);
        const DecodedCertificate certificate(input(cert, certLength));
        std::string dn;
        Location location;
        if (const uint32_t code = readIssuerDn(call, certificate, dn)) return call.passOn(code);
        if (const uint32_t code = readCrlLocation(call, certificate, location)) {
            return call.passOn(code);
        }
        OctetArray der;
        if (const uint32_t code = fetchBundle(call, location, dn, der)) return code;
        return handOver(der, {bundle, bundleLength});
    });
}

uint32_t VRPK_MakeCaPubs(ApiContext** handle, const char* host, uint32_t port, const char* dn) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(host, dn)) return call.fail(errors::kInvalidParameter);
        OctetArray bundle;
        BundleFile file;
        if (const uint32_t code = fetchBundle(call, {host, port}, dn, bundle)) return code;
        if (const uint32_t code = file.locate(call, context, dn)) return code;
        return file.write(call, bundle);
    });
}
