#pragma once

#include "pki/certificates.h"
#include "source_vrpk/CoreCall.h"

// What the certificate getters read, for core functions that have decoded a certificate already.
// A reader returns 0 or the code of the failure that it has recorded, also for a certificate that
// did not decode. It leaves an optional value alone where the certificate has none.
namespace vrpki {

// Twelve digits each, in Korean time.
struct Period {
    std::string start;
    std::string end;

    uint32_t handOverTo(char** startText, char** endText) const {
        return handOver({{start, startText}, {end, endText}});
    }
};

struct PolicyTexts {
    std::optional<std::string> identifiers;  // joined by '|'
    std::optional<std::string> cpsUri;
    std::optional<std::string> notice;

    uint32_t handOverTo(char** identifiersText, char** cpsUriText, char** noticeText) const {
        return handOver(
            {{identifiers, identifiersText}, {cpsUri, cpsUriText}, {notice, noticeText}});
    }
};

uint32_t readSignatureAlgorithm(CoreCall& call, const DecodedCertificate& certificate,
                                std::string& name);
uint32_t readValidity(CoreCall& call, const DecodedCertificate& certificate, Period& period);
uint32_t readUpdateTimes(CoreCall& call, const OctetArray& crl, Period& period);

uint32_t readIssuerDn(CoreCall& call, const DecodedCertificate& certificate, std::string& dn);
uint32_t readSubjectDn(CoreCall& call, const DecodedCertificate& certificate, std::string& dn);

uint32_t readPolicies(CoreCall& call, const DecodedCertificate& certificate, PolicyTexts& texts);
uint32_t readExtKeyUsage(CoreCall& call, const DecodedCertificate& certificate,
                         std::optional<std::string>& purpose);
uint32_t readDistributionPoint(CoreCall& call, const DecodedCertificate& certificate,
                               std::optional<std::string>& text);
uint32_t readSubjectKeyIdentifier(CoreCall& call, const DecodedCertificate& certificate,
                                  std::optional<OctetArray>& keyId);

// A version 1 certificate counts as one without the extension.
uint32_t readBasicConstraints(CoreCall& call, const DecodedCertificate& certificate,
                              std::optional<std::string>& text);

// A reader's text where its failure is none of the call's: nothing then, and nothing is recorded.
template <class Text>
std::optional<std::string> tryToRead(uint32_t (*reader)(CoreCall&, const DecodedCertificate&,
                                                        Text&),
                                     const DecodedCertificate& certificate) {
    ApiContext scratch;
    ApiContext* handle = &scratch;
    CoreCall call(&handle);
    Text text;
    if (reader(call, certificate, text) != kOk) return {};
    return text;
}

}  // namespace vrpki
