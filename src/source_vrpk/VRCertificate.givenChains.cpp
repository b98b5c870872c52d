// The verifiers whose CA certificates come from the caller or from a directory.

#include "source_vrpk/linkRules.h"
#include "source_vrpk/validity.h"

namespace vrpki {
namespace {

// The position of the certificate whose revocation a mode asks about.
std::optional<size_t> positionToLookUp(int32_t mode) {
    // Position 0 is the certificate itself and 1 the first CA behind it. Other modes ask about no
    // position, and verifyGivenChain then ends in finishWithoutCrl.
    if (mode == VRCK_MODE_CRL) return 0;
    if (mode == VRCK_MODE_ARL) return 1;
    return {};
}

// The caller's parallel arrays.
struct DerArray {
    // Null arrays are ruled out before an element is read. The size of the arrays is not known
    // here, so the index must lie within them.
    bool has(size_t index) const { return !anyNull(items, lengths) && items[index]; }
    // Reads without a check of its own, so has must have said yes to the same index.
    OctetArray operator[](size_t index) const { return input(items[index], lengths[index]); }

    // Both arrays belong to the caller and are only borrowed for the call.
    const uint8_t* const* items;
    const uint32_t* lengths;
};

uint32_t addAuthorities(CoreCall& call, Chain& chain, const DerArray& certificates) {
    // Position 0 is already in the chain, so the CAs start at 1. A length of zero ends the list: a
    // certificate with two CAs needs four lengths, such as 900, 800, 850, 0. Without the closing
    // zero the loop would read past the array.
    for (size_t i = 1; certificates.lengths[i] != 0; ++i) {
        // A length without a certificate is an error and not another way to end the list.
        if (!certificates.has(i)) return call.fail(errors::kInvalidParameter);
        if (const uint32_t code = chain.add(call, certificates[i])) return code;
    }
    return kOk;
}

// The date goes out only when there is one, and a place for it.
uint32_t checkAgainstGivenCrl(CoreCall& call, const Chain& chain, size_t position,
                              const OctetArray& crl, char** date) {
    if (const uint32_t code = checkCrlValidity(call, crl)) return call.passOn(code);
    const RevocationCheck check = chain.lookUp(position, crl);
    // The code is kept while the date goes out, so a failing report still gives the caller its
    // date.
    const uint32_t code = check.report(call);
    if (!check.date().empty()) handOver(check.date(), date);
    return code;
}

uint32_t verifyGivenChain(CoreCall& call, const DerArray& certificates, const DerArray& crls,
                          int32_t mode, char** date) {
    // This also proves that the array of lengths is not null, on which addAuthorities relies.
    if (!certificates.has(0)) return call.fail(errors::kInvalidParameter);
    Chain chain{DecodedCertificate(certificates[0])};
    std::string issuerDn;
    // The name is not used further on; the call is made for its code.
    if (const uint32_t code = readNames(call, chain[0], issuerDn)) return code;
    if (const uint32_t code = addAuthorities(call, chain, certificates)) return code;

    const auto position = positionToLookUp(mode);
    // Checked before the chain is verified, so missing input is reported as such. With no CA given
    // the depth is 1, and VRCK_MODE_ARL, which asks about position 1, is refused.
    if (position && (*position >= chain.depth() || !crls.has(0))) {
        return call.fail(errors::kInvalidParameter);
    }
    if (const uint32_t code = chain.verify(call, linkRules::bySelfIssuance)) return code;
    if (!position) return chain.finishWithoutCrl(call, mode);
    return checkAgainstGivenCrl(call, chain, *position, crls[0], date);
}

// Without a bundle of the caller's, the directory is asked for one.
uint32_t verifyUnderBundle(CoreCall& call, const OctetArray& der, int32_t mode,
                           std::optional<OctetArray> bundle) {
    Chain chain{DecodedCertificate(der)};
    std::string issuerDn;
    Location location;
    if (const uint32_t code = readNames(call, chain[0], issuerDn)) return code;
    // Read even when the caller gave a bundle, so a certificate whose CRL location cannot be read
    // fails in every mode.
    if (const uint32_t code = readCrlLocation(call, chain[0], location)) return call.passOn(code);
    if (!bundle) {
        // emplace creates the array that fetchBundle fills. From here on the bundle is set on both
        // paths.
        const uint32_t code = fetchBundle(call, location, issuerDn, bundle.emplace());
        if (code != kOk) return call.passOn(code);
    }

    const CaPubs authorities(*bundle);
    if (const uint32_t code = chain.add(call, authorities, authorities.count())) return code;
    const auto result = static_cast<uint32_t>(chain.walk(linkRules::byPosition));
    if (result != kOk) return call.passOn(result);

    // Asks about the first CA, at position 1. The certificate itself is not looked up in this
    // mode.
    if (mode == VRCK_MODE_ARL)
        return chain.checkAgainstDirectory(call, 1, DirectoryAttributeKind::kCrl);
    if (mode != VRCK_MODE_CRL) return chain.finishWithoutCrl(call, mode);
    return chain.checkAgainstCrl(call, fetchFromDirectory(location, DirectoryAttributeKind::kCrl));
}

}  // namespace
}  // namespace vrpki

using namespace vrpki;

// The unnamed pointer is ignored. certLengths must end with a zero, while only the first CRL is
// read, whichever certificate the mode asks about. revocationDate is left alone when there is no
// date.
uint32_t VRCK_VerifyCertificateCrl(ApiContext** handle, const uint8_t* const* certs,
                                   const uint32_t* certLengths, const uint8_t* const* crls,
                                   const uint32_t* crlLengths, const void*, int32_t mode,
                                   char** revocationDate) {
    return coreCall(handle, [&](CoreCall& call) {
        return verifyGivenChain(call, {certs, certLengths}, {crls, crlLengths}, mode,
                                revocationDate);
    });
}

// The bundle replaces the directory as the source of the CAs, but a revocation check still asks
// the directory.
uint32_t VRCK_VerifyCertificateWithCapubs(ApiContext** handle, const uint8_t* cert,
                                          int32_t certLength, int32_t mode, const uint8_t* bundle,
                                          uint32_t bundleLength) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(cert, bundle)) return call.fail(errors::kInvalidParameter);
        return verifyUnderBundle(call, input(cert, certLength), mode, input(bundle, bundleLength));
    });
}

uint32_t VRCK_VerifyCertificate2(ApiContext** handle, const uint8_t* cert, int32_t certLength,
                                 int32_t mode) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(cert)) return call.fail(errors::kInvalidParameter);
        // nullopt and not an empty array, which would count as a bundle given by the caller.
        return verifyUnderBundle(call, input(cert, certLength), mode, std::nullopt);
    });
}
