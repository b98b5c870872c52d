#include "pki/CtPFX.places.h"

#include "pki/PrivateKeyInfo.h"
#include "pki/certificateKinds.h"

namespace vrpki {

PfxPlace PfxPlaces::putCertificate(const OctetArray& certificate) {
    switch (ClassifyCertificate(certificate)) {
        case CertificateClass::kSigning: content_.signCert = certificate; return PfxPlace::kSigning;
        case CertificateClass::kKeyEncipherment:
            content_.kmCert = certificate;
            return PfxPlace::kKeyManagement;
        case CertificateClass::kSelfIssued: content_.rootCert = certificate; return PfxPlace::kRoot;
        case CertificateClass::kOther: break;
    }
    content_.caCert = certificate;
    return PfxPlace::kCa;
}

bool PfxPlaces::putKey(OctetArray keyInfo) {
    OctetArray* const place = isKeyOf(keyInfo, content_.signCert) ? &content_.signKeyInfo
                              : isKeyOf(keyInfo, content_.kmCert) ? &content_.kmKeyInfo
                                                                  : nullptr;
    if (!place || !place->empty()) return false;
    *place = std::move(keyInfo);
    return true;
}

bool readsBackAsGiven(const PfxContent& given) {
    PfxPlaces read;
    for (const OctetArray* certificate :
         {&given.signCert, &given.kmCert, &given.rootCert, &given.caCert}) {
        if (!certificate->empty()) read.putCertificate(*certificate);
    }
    for (const OctetArray* keyInfo : {&given.signKeyInfo, &given.kmKeyInfo}) {
        if (!keyInfo->empty() && !read.putKey(*keyInfo)) return false;
    }

    const PfxContent& found = read.content();
    PfxContent expected = given;
    if (found.rootCert == given.caCert && found.caCert == given.rootCert) {
        std::swap(expected.rootCert, expected.caCert);
    }
    if (given.kmCert.empty() && found.signCert.empty()) {
        std::swap(expected.signCert, expected.kmCert);
        std::swap(expected.signKeyInfo, expected.kmKeyInfo);
    }
    return found == expected;
}

}  // namespace vrpki
