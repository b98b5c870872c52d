// The walk along a chain that all verifiers share.

#include "source_vrpk/Chain.h"
#include "source_vrpk/certificateReaders.h"
#include "source_vrpk/validity.h"
#include "text/format.h"

namespace vrpki {
namespace {

using Result = CtCertificate::Result;

std::string_view nameOf(Result result) {
    switch (result) {
        case Result::kTypeMismatch: return "INVALID_checkCertType";
        case Result::kCertificateUnreadable: return "Certificate_Decoding_Failed";
        case Result::kTbsCertificateUnreadable: return "TBSCertificate_Decoding_Failed";
        case Result::kWrongVersion: return "INVALID_Version";
        case Result::kOutsideValidity: return "INVALID_VerifyTimeVal";
        case Result::kNoExtensions: return "Extensions_Not_Founded";
        case Result::kAuthorityKeyIdentifier: return "VerifyExAuthorityKeyIdentifier_Failed";
        case Result::kSubjectKeyIdentifier: return "VerifyExSubjectKeyIdentifier_Failed";
        case Result::kKeyUsage: return "VerifyExKeyUsage_Failed";
        case Result::kIssuerKeyUsage: return "VerifyExKeyUsage_Failed_Cert2";
        case Result::kBasicConstraints: return "VerifyExBasicConstraints_Failed";
        case Result::kSignature: return "VerifySignature_Failed";
        case Result::kExtensionsUnreadable: return "Extensions_Decoding_Failed";
        case Result::kValid: break;
    }
    return {};
}

// The parenthesis is never closed.
void AppendCertErrorName(Result result, std::string& text) {
    text += format("(E_LIB_CtCertificate_%s[ %d ]", nameOf(result), static_cast<int>(result));
}

}  // namespace

Chain::Chain(DecodedCertificate first) {
    certificates_.reserve(1 + kMaxAuthorities);
    certificates_.push_back(std::move(first));
}

uint32_t Chain::add(CoreCall& call, const OctetArray& authority) {
    if (depth() == kMaxAuthorities) return call.fail(errors::kInvalidParameter);
    certificates_.emplace_back(authority);
    return kOk;
}

uint32_t Chain::add(CoreCall& call, const CaPubs& bundle, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (const uint32_t code = add(call, bundle.at(i))) return code;
    }
    return kOk;
}

uint32_t Chain::checkAuthorities(CoreCall& call) const {
    for (const DecodedCertificate& authority : std::span(certificates_).subspan(1)) {
        std::string issuerDn;
        if (const uint32_t code = checkValidity(call, authority)) return call.passOn(code);
        if (const uint32_t code = readNames(call, authority, issuerDn)) return code;
    }
    return kOk;
}

Result Chain::walk(const Rule& rule) const {
    const std::string time = presentKoreanTime();
    for (size_t position = 0;; ++position) {
        const DecodedCertificate& issuer = certificates_[std::min(position + 1, depth())];
        const Result result = rule({certificates_[position], issuer, position, depth(), time});
        if (result != Result::kValid || position == depth()) return result;
    }
}

uint32_t Chain::verify(CoreCall& call, const Rule& rule) const {
    const Result result = walk(rule);
    if (result == Result::kValid) return kOk;

    std::string detail;
    AppendCertErrorName(result, detail);
    call.putMessage(errors::kChainInvalid);
    call.putDetail(errors::kChainInvalid.code, detail);
    return call.passOn(errors::kChainInvalid.code);
}

uint32_t Chain::finishWithoutCrl(CoreCall& call, int32_t mode) const {
    if (mode != VRCK_MODE_VALIDITY) return kOk;
    return call.passOn(checkValidity(call, certificates_.front()));
}

uint32_t Chain::checkAgainstCrl(CoreCall& call, const std::optional<OctetArray>& crl) const {
    const uint32_t code = crl ? checkCrlValidity(call, *crl) : call.fail(errors::kInvalidParameter);
    if (code != kOk) return call.passOn(code);
    return lookUp(0, *crl).report(call);
}

uint32_t Chain::checkAgainstDirectory(CoreCall& call, size_t position,
                                      std::optional<DirectoryAttributeKind> attribute) const {
    Location location;
    if (const uint32_t code = readCrlLocation(call, (*this)[position], location)) {
        return call.passOn(code);
    }
    const auto list = fetchFromDirectory(location, attribute.value_or(location.attribute));
    return lookUp(position, list.value_or(OctetArray())).report(call);
}

RevocationCheck Chain::lookUp(size_t position, const OctetArray& crl) const {
    const DecodedCertificate none{OctetArray()};
    return {(*this)[position], crl, position < depth() ? (*this)[position + 1] : none};
}

uint32_t readNames(CoreCall& call, const DecodedCertificate& certificate, std::string& issuerDn) {
    std::string subjectDn;
    const uint32_t code = readIssuerDn(call, certificate, issuerDn);
    return call.passOn(code != kOk ? code : readSubjectDn(call, certificate, subjectDn));
}

}  // namespace vrpki
