// The alternative names, as DER and as the holder's identity data.

#include "asn1/types/extensions.h"
#include "pki/identity.h"
#include "source_vrpk/inspection.h"

using namespace vrpki;

namespace {

struct Identity {
    std::optional<std::string> type;
    std::optional<std::string> realName;
    std::optional<std::string> hashAlgorithm;
    std::optional<OctetArray> virtualId;

    uint32_t handOverTo(char** typeText, char** realNameText, char** hashAlgorithmText,
                        uint8_t** id, uint32_t* idLength) const {
        return handOver({{type, typeText},
                         {realName, realNameText},
                         {hashAlgorithm, hashAlgorithmText},
                         {virtualId, {id, idLength}}});
    }
};

// userInfo must hold exactly one entry, of whatever type.
bool decodeVirtualId(const OctetArray& userInfo, Identity& identity) {
    const auto entries = decodeSequence(userInfo, 1, 1);
    const auto entry =
        entries ? decodeAs<AttributeTypeAndValue>(entries->getValue()) : std::nullopt;
    const auto vid = entry ? decodeAs<VID>(entry->getValue()) : std::nullopt;
    if (!vid) return false;
    identity.hashAlgorithm = vid->getHashAlgorithm();
    identity.virtualId = vid->getVirtualID();
    return true;
}

bool decodeIdentity(const OctetArray& der, Identity& identity) {
    const auto otherName = decodeAs<OtherName>(der);
    const auto data = otherName ? decodeAs<identityData>(otherName->getValue()) : std::nullopt;
    if (!data) return false;
    identity.type = otherName->getTypeId();
    identity.realName = data->getRealName();
    return !data->hasUserInfo() || decodeVirtualId(data->getUserInfo(), identity);
}

uint32_t readIdentity(CoreCall& call, const DecodedCertificate& certificate, Identity& identity) {
    std::optional<SubjectAltName> names;
    if (!decodeExtension(certificate, oid::kSubjectAltName, names)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (!names) return kOk;
    const auto name = decodeAs<GeneralName>(names->getElement(0));
    if (!name) return call.fail(errors::kDecodingFailed);
    if (name->getChoice() != GeneralName::Kind::kOtherName) {
        return call.fail(errors::kInvalidSubjectAltName);
    }
    return decodeIdentity(name->getValue(), identity) ? kOk : call.fail(errors::kDecodingFailed);
}

template <const oid::Text& Id>
uint32_t readAltNames(CoreCall& call, const DecodedCertificate& certificate,
                      std::optional<OctetArray>& names) {
    if (certificate.der().empty()) return call.passOn(VRPK_E_FAILED);
    if (certificate.ok() && !certificate.tbs().hasExtensions()) return kOk;
    return decodeExtension(certificate, Id, names) ? kOk : call.fail(errors::kDecodingFailed);
}

}  // namespace

uint32_t VRPK_GetCertSubjectAltName(ApiContext** handle, char** type, char** realName,
                                    char** hashAlgorithm, uint8_t** virtualId,
                                    uint32_t* virtualIdLength) {
    return inspect(handle, fromSlot(), readIdentity, type, realName, hashAlgorithm, virtualId,
                   virtualIdLength);
}

uint32_t VRPK_GetSubjectAltName(ApiContext** handle, uint8_t** names, uint32_t* namesLength) {
    return inspect(handle, fromSlot(), readAltNames<oid::kSubjectAltName>, names, namesLength);
}

uint32_t VRPK_GetSubjectAltNameFromCert(ApiContext** handle, const uint8_t* cert,
                                        uint32_t certLength, uint8_t** names,
                                        uint32_t* namesLength) {
    return inspect(handle, fromCaller(cert, certLength), readAltNames<oid::kSubjectAltName>, names,
                   namesLength);
}

uint32_t VRPK_GetIssuerAltName(ApiContext** handle, uint8_t** names, uint32_t* namesLength) {
    return inspect(handle, fromSlot(), readAltNames<oid::kIssuerAltName>, names, namesLength);
}
