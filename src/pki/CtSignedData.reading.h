#pragma once

#include "asn1/types/content.h"
#include "asn1/types/signedData.h"
#include "pki/CtSignedData.h"
#include "pki/certificates.h"

// The steps that the signing and the verifying side of CtSignedData share.
namespace vrpki {

// The outer type is not looked at, and a SignedData without a ContentInfo around it will do.
inline std::optional<SignedData> unwrapSignedData(const OctetArray& der) {
    const auto outer = decodeAs<ContentInfo>(der);
    return outer ? decodeAs<SignedData>(outer->getContent()) : std::nullopt;
}

inline CtSignedData::Result readSignedContent(const ContentInfo& inner,
                                              const CtSignedData::DetachedContent& detached,
                                              OctetArray& content) {
    if (inner.hasContent()) {
        const auto octets = decodeAs<asnOctetString>(inner.getContent());
        if (!octets) return CtSignedData::kContentNotOctets;
        content = octets->getValue();
    } else {
        if (!detached) return CtSignedData::kNoContent;
        content = *detached;
    }
    return CtSignedData::kOk;
}

inline CtSignedData::Result checkReadable(const DecodedCertificate& certificate) {
    if (certificate.ok()) return CtSignedData::kOk;
    return certificate.fault() == DecodedCertificate::Fault::kCertificate
               ? CtSignedData::kBadCertificate
               : CtSignedData::kBadTbsCertificate;
}

}  // namespace vrpki
