// The verifiers whose CA certificates Certinfo.conf names.

#include "source_vrpk/VRUtil.h"
#include "source_vrpk/certificateReaders.h"
#include "source_vrpk/linkRules.h"
#include "source_vrpk/validity.h"
#include "text/format.h"

namespace vrpki {
namespace {

// What both verifiers first learn of the certificate, which must be in date.
struct Applicant {
    explicit Applicant(const OctetArray& der) : certificate(der) {}

    // The steps run in order and the first failure ends the reading, so a certificate that is out
    // of date fails before its names or policies are looked at. Both verifiers use issuerDn and
    // crlLocation, so they may be built after a successful read and not before.
    [[nodiscard]] uint32_t read(CoreCall& call) {
        if (const uint32_t code = checkValidity(call, certificate)) return call.passOn(code);
        if (const uint32_t code = readPolicies(call, certificate, policies))
            return call.passOn(code);
        if (const uint32_t code = readNames(call, certificate, issuerDn)) return code;
        return call.passOn(readCrlLocation(call, certificate, crlLocation));
    }

    DecodedCertificate certificate;
    PolicyTexts policies;
    std::string issuerDn;
    Location crlLocation;
};

// Reads the CA files and downloads the CRL anew at each call.
class FreshVerification {
public:
    // The CA section is chosen by the issuer's name, which the user must have learned by now. The
    // chain starts with the user's certificate at position 0, and the CAs are added behind it.
    FreshVerification(CoreCall& call, const ApiContext& context, const Applicant& user)
        : call_(call), section_(context, user.issuerDn), user_(user), chain_(user.certificate) {}

    // The CAs have to be in the chain before checkAuthorities and verify can judge it. Modes above
    // zero end in a revocation check, zero and below in finishWithoutCrl.
    [[nodiscard]] uint32_t run(int32_t mode) {
        if (const uint32_t code = addAuthorities()) return code;
        if (const uint32_t code = chain_.checkAuthorities(call_)) return code;

        // The policies choose the link rule. value_or gives contains a text to search even when
        // the certificate names no policy.
        const bool isGovernment =
            contains(user_.policies.identifiers.value_or(""), oid::kGovernmentPki);
        const auto rule = isGovernment ? linkRules::ofGovernment : linkRules::byConstraints;
        if (const uint32_t code = chain_.verify(call_, rule)) return code;
        return mode > 0 ? checkRevocation() : chain_.finishWithoutCrl(call_, mode);
    }

private:
    // The transport of the CRL location also decides where the CAs come from: the configured table
    // for HTTP, the directory for a directory. Any other transport ends here, so checkRevocation
    // can take whatever is not a directory for HTTP.
    uint32_t addAuthorities() {
        switch (user_.crlLocation.transport) {
            case DistPointTransport::kHttp: return addConfiguredAuthorities();
            case DistPointTransport::kDirectory: return addPublishedAuthorities();
            default: return call_.fail(errors::kFtpDistributionPoint);
        }
    }

    uint32_t addConfiguredAuthorities() {
        CaTable table;
        OctetArray bundle;
        // Without a CA of its own, a section would vouch for anyone who signs himself in its name.
        if (section_.readTable(call_, table) != kOk || table.empty() ||
            readBundle(call_, table, bundle) != kOk) {
            return call_.fail(errors::kCaConfiguration);
        }
        // The count is that of the table. addPublishedAuthorities has no table and takes the count
        // from the bundle itself.
        return chain_.add(call_, CaPubs(bundle), table.size());
    }

    uint32_t addPublishedAuthorities() {
        OctetArray bundle;
        const uint32_t code = fetchBundle(call_, user_.crlLocation, user_.issuerDn, bundle);
        if (code != kOk) return call_.passOn(code);
        const CaPubs authorities(bundle);
        return chain_.add(call_, authorities, authorities.count());
    }

    uint32_t checkRevocation() {
        const Location& location = user_.crlLocation;
        if (location.transport == DistPointTransport::kDirectory) {
            return chain_.checkAgainstCrl(call_, fetchFromDirectory(location, location.attribute));
        }
        OctetArray crl;
        if (download(location.host, crl) != kOk) return call_.fail(errors::kCrlDownload);
        return chain_.checkAgainstCrl(call_, crl);
    }

    CoreCall& call_;
    const CaSection section_;
    // A reference, like call_. verifyFromConfiguration keeps the Applicant on its stack until run
    // returns, so a verification must not outlive that call.
    const Applicant& user_;
    Chain chain_;
};

// Keeps the bundle and the CRL in files, and renews each at most once in a call.
class CachedVerification {
public:
    CachedVerification(CoreCall& call, ApiContext& context, const Applicant& user)
        : call_(call),
          context_(context),
          section_(context, user.issuerDn),
          user_(user),
          chain_(user.certificate) {}

    // A verified chain comes first in every mode. VRCK_MODE_ARL goes on after the certificate's
    // own revocation check and looks at the last position of the chain too: with a depth of 3,
    // that is position 2.
    [[nodiscard]] uint32_t run(int32_t mode) {
        if (const uint32_t code = verifyChain()) return code;
        if (mode <= 0) return chain_.finishWithoutCrl(call_, mode);
        if (const uint32_t code = checkRevocation()) return code;
        if (mode != VRCK_MODE_ARL) return kOk;
        return chain_.checkAgainstDirectory(call_, chain_.depth() - 1);
    }

private:
    // Tries the stored bundle first. If that fails for any reason, the bundle is built anew from
    // the table and tried once more, and the second code is the answer. The table is read up
    // front, so an unreadable section fails the call even where the stored bundle would do.
    uint32_t verifyChain() {
        CaTable table;
        BundleFile file;
        if (const uint32_t code = section_.readTable(call_, table)) return code;
        if (const uint32_t code = file.locate(call_, context_, section_.name())) return code;
        if (verifyUnder(file) == kOk) return kOk;

        // Drops what the first attempt reported, so that a failing build is not described by an
        // older error.
        forgetError();
        if (const uint32_t code = file.build(call_, table)) return call_.passOn(code);
        forgetError();
        return verifyUnder(file);
    }

    uint32_t verifyUnder(const BundleFile& file) {
        OctetArray bundle;
        if (const uint32_t code = file.read(call_, bundle)) return code;
        const CaPubs authorities(bundle);
        if (const uint32_t code = authorities.checkNotEmpty(call_)) return call_.passOn(code);

        // The first attempt may have added CAs already. Starting over from the certificate alone
        // keeps them from mixing with those of the rebuilt bundle.
        chain_ = Chain(user_.certificate);
        if (const uint32_t code = chain_.add(call_, authorities, authorities.count())) return code;
        if (const uint32_t code = chain_.checkAuthorities(call_)) return code;
        // std::ref lets verify work with rule_ itself instead of a copy, so whatever the rule
        // notes stays in this object.
        return chain_.verify(call_, std::ref(rule_));
    }

    // A conclusive answer from the stored CRL ends the check without a download, whatever that
    // answer is. Otherwise a new CRL is fetched, stored and used.
    uint32_t checkRevocation() {
        std::string path;
        if (const uint32_t code = section_.readCrlPath(call_, path)) return code;
        if (const auto answer = askCachedCrl(path)) return answer->report(call_);

        const std::string& url = user_.crlLocation.host;
        OctetArray crl;
        if (const uint32_t code = download(url, crl)) {
            return call_.fail(code, format(errors::kCrlNotObtained, url));
        }
        // The file is renewed before the chain is checked, so the next call finds this CRL
        // whatever the check says. A file that cannot be written fails the call.
        if (const uint32_t code = writeFile(path, crl)) return call_.passOn(code);
        return chain_.checkAgainstCrl(call_, crl);
    }

    // Nothing when the file is missing, out of date, forged or meant for other certificates.
    std::optional<RevocationCheck> askCachedCrl(const std::string& path) {
        OctetArray crl;
        if (readFile(call_, path, crl) != kOk) {
            // A file that is not there yet is a normal case and must leave no error behind for the
            // caller to read.
            forgetError();
            return {};
        }
        if (checkCrlValidity(call_, crl) != kOk) return {};
        RevocationCheck check = chain_.lookUp(0, crl);
        if (!check.isConclusive()) return {};
        return check;
    }

    // An error is kept in two places, the message of the call and the detail in the context.
    // Clearing one alone would leave the other to be read.
    void forgetError() {
        call_.putMessage({kOk, " "});
        context_.detailErrMsg.reset();
    }

    CoreCall& call_;
    ApiContext& context_;
    const CaSection section_;
    const Applicant& user_;
    Chain chain_;
    linkRules::ByNames rule_;
};

// Verification must be constructible from the call, the context and the applicant, and have a run
// that takes the mode. It is built after the certificate has been read, so an unusable one ends
// the call before any CA is fetched.
template <class Verification>
uint32_t verifyFromConfiguration(ApiContext** handle, const uint8_t* cert, int32_t certLength,
                                 int32_t mode) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert)) return call.fail(errors::kInvalidParameter);
        Applicant user(input(cert, certLength));
        if (const uint32_t code = user.read(call)) return code;
        return Verification(call, context, user).run(mode);
    });
}

}  // namespace
}  // namespace vrpki

using namespace vrpki;

uint32_t VRCK_VerifyCertificate(ApiContext** handle, const uint8_t* cert, int32_t certLength,
                                int32_t mode) {
    return verifyFromConfiguration<FreshVerification>(handle, cert, certLength, mode);
}

// Here VRCK_MODE_ARL adds a lookup at the end of the chain, a step that VRCK_VerifyCertificate
// does not have.
uint32_t VRCK_VerifyCertificateV(ApiContext** handle, const uint8_t* cert, int32_t certLength,
                                 int32_t mode) {
    return verifyFromConfiguration<CachedVerification>(handle, cert, certLength, mode);
}
