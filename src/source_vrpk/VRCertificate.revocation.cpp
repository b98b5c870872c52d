// Revocations, their reasons and their messages.

#include "pki/revocations.h"
#include "source_vrpk/RevocationCheck.h"
#include "source_vrpk/VRUtil.h"
#include "source_vrpk/validity.h"
#include "text/format.h"

namespace vrpki {
namespace {

// Writes the reason, and the result of the check in brackets; returns the reason's code.
uint32_t SetRevocationReasonText(int reason, int checkResult, std::string& text) {
    const Error* error = &errors::kCrlUnusable;
    if (reason == Revocation::kUnspecified) error = &errors::kRevoked;
    if (reason >= 1 && reason <= std::ssize(errors::kRevokedByReason)) {
        error = &errors::kRevokedByReason[reason - 1];
    }
    text = format("%s[%d]", error->message, checkResult);
    return error->code;
}

Revocation lookUp(const DecodedCertificate& certificate, const OctetArray& crl) {
    const auto tbs = tbsCertListOf(crl);
    if (!tbs) return {Revocation::Status::kUnreadable};
    return findRevocation(tbs->getRevokedCertificates(), certificate.tbs().getSerialNumber());
}

}  // namespace

RevocationCheck::RevocationCheck(const DecodedCertificate& certificate, const OctetArray& crl,
                                 const DecodedCertificate& ca) {
    CtCertificateList handler;
    result_ =
        handler.checkCertificateAgainstCrl(certificate, crl, ca, presentKoreanTime(), reason_);
    if (const auto time = decodeAs<Time>(handler.getRevocationDate())) {
        date_ = displayTime(time->getLongTime());
    }
}

uint32_t RevocationCheck::report(CoreCall& call, SourceLocation where) const {
    if (result_ == CtCertificateList::kNotRevoked) return kOk;
    std::string message;
    const uint32_t code = SetRevocationReasonText(reason_, result_, message);
    if (!date_.empty()) message += format("[revocationDate : %s]", date_);
    return call.fail(code, message, where);
}

}  // namespace vrpki

using namespace vrpki;

int32_t VRPK_GetCRLReasonCode(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                              const uint8_t* crl, int32_t crlLength, int32_t* reason) {
    return static_cast<int32_t>(coreCall(handle, [&](CoreCall& call) {
        if (anyNull(cert, reason)) return call.fail(errors::kInvalidParameter);
        const DecodedCertificate certificate(input(cert, certLength));
        if (!certificate.ok()) return call.passOn(call.fail(errors::kDecodingFailed));
        if (crlLength <= 0) return kOk;
        if (!crl) return call.fail(errors::kInvalidParameter);

        const Revocation revocation = lookUp(certificate, input(crl, crlLength));
        if (revocation.status == Revocation::Status::kNotListed) return kOk;
        if (revocation.status != Revocation::Status::kListed) {
            return call.fail(errors::kDecodingFailed);
        }
        *reason = revocation.reason;
        return static_cast<uint32_t>(revocation.reason);
    }));
}
