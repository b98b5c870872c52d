// Checking an identity number against the virtual ID in a certificate.

#include "asn1/types/names.h"
#include "pki/ctVID.h"
#include "pki/identity.h"
#include "source_vrpk/CoreCall.h"
#include "text/format.h"

using namespace vrpki;

namespace {

// Null is ruled out first, since a string_view cannot be made from it. A text of 29 characters
// passes, one of 30 does not.
bool isIdentityNumber(const char* text) {
    constexpr size_t kMaxSize = 29;
    return text && std::string_view(text).size() <= kMaxSize;
}

// That of the first otherName, whatever its type.
std::optional<identityData> identityIn(const OctetArray& subjectAltName) {
    // Names that do not decode become an empty list, so the loop does not run and the answer is
    // nothing.
    for (const OctetArray& der : decodeAs<GeneralNames>(subjectAltName).value_or(GeneralNames())) {
        const auto name = decodeAs<GeneralName>(der);
        // One broken entry ends the search, even if an otherName follows it.
        if (!name) return {};
        if (name->getChoice() != GeneralName::Kind::kOtherName) continue;
        const auto otherName = decodeAs<OtherName>(name->getValue());
        // The first otherName decides. If its value is not an identityData, later ones are not
        // tried.
        return otherName ? decodeAs<identityData>(otherName->getValue()) : std::nullopt;
    }
    return {};
}

// The DER of the VID. It is empty, and matches nothing, when the holder has only a name.
std::optional<OctetArray> vidIn(const OctetArray& subjectAltName) {
    const auto identity = identityIn(subjectAltName);
    if (!identity) return {};
    if (!identity->hasUserInfo()) return OctetArray();
    const auto entries = decodeSequence(identity->getUserInfo());
    // Only the first element of the user info is looked at, so the VID has to stand there.
    const auto entry =
        entries ? decodeAs<AttributeTypeAndValue>(entries->getElement(0)) : std::nullopt;
    // Decoding the VID merely proves its form. The DER itself is returned, since that is what
    // verifyVid gets.
    if (!entry || !decodeAs<VID>(entry->getValue())) return {};
    return entry->getValue();
}

// Nothing, and the flag untouched, when the names hold no identity.
std::optional<ctVID::Result> checkIdentity(const OctetArray& subjectAltName,
                                           std::string_view identityNumber,
                                           const OctetArray& random, uint8_t& flag) {
    const auto vid = vidIn(subjectAltName);
    if (!vid) return {};
    // verifyVid sets a bool, while the caller's flag is a byte. The flag is written after every
    // comparison, including one that ended in an error.
    bool matched = false;
    const ctVID::Result result = ctVID::verifyVid(*vid, identityNumber, random, matched);
    flag = matched;
    return result;
}

}  // namespace

// Returns kOk when verifyVid does. If the names hold no identity, *matched keeps its old value, so
// it means nothing unless the caller set it beforehand.
uint32_t VRPK_VerifyRandomVid(ApiContext** handle, const char* identityNumber,
                              const uint8_t* random, uint32_t randomLength,
                              const uint8_t* subjectAltName, uint32_t subjectAltNameLength,
                              uint8_t* matched) {
    return coreCall(handle, [&](CoreCall& call) {
        if (!isIdentityNumber(identityNumber) || anyNull(subjectAltName, matched)) {
            return call.fail(errors::kInvalidParameter);
        }
        const auto result = checkIdentity(input(subjectAltName, subjectAltNameLength),
                                          identityNumber, input(random, randomLength), *matched);
        if (!result) return call.passOn(VRPK_E_FAILED);
        if (*result == ctVID::kOk) return kOk;
        // A mismatch and a failed comparison share one code and differ in the number within the
        // message: 0 for the mismatch, otherwise the value of the result.
        const auto& [code, pattern] = errors::kIdentityMismatch;
        return call.fail(code, format(pattern, *result == ctVID::kMismatch ? 0 : int{*result}));
    });
}

// The random number and the alternative names come from the context, so earlier calls on the same
// handle must have put them there.
uint32_t VRPK_VerifyVirtualID(ApiContext** handle, const char* identityNumber, uint8_t* matched) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (!isIdentityNumber(identityNumber) || anyNull(matched)) {
            return call.fail(errors::kInvalidParameter);
        }
        // Without a random number the comparison does not run and *matched stays untouched.
        const bool checked = !context.randomNum.empty() &&
                             checkIdentity(context.divided.extension(oid::kSubjectAltName),
                                           identityNumber, context.randomNum.data(), *matched);
        // kOk says that a comparison took place, not how it ended. The outcome is in *matched
        // alone, unlike in VRPK_VerifyRandomVid, which also returns an error for a mismatch.
        return checked ? kOk : call.passOn(VRPK_E_FAILED);
    });
}
