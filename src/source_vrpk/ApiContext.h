#pragma once

#include <vrpki/context.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "asn1/oids.h"
#include "asn1/types/certificate.h"

namespace vrpki {

// Bytes that a context keeps from one call to the next: always a copy of its own, never borrowed.
class ContextBuffer {
public:
    ContextBuffer() = default;
    explicit ContextBuffer(Bytes bytes) : data_(bytes) {}

    const OctetArray& data() const { return data_; }
    bool empty() const { return data_.empty(); }

private:
    OctetArray data_;
};

// The fields of the certificate that was divided last. They share the bytes of the context's copy.
struct DividedCertificate {
    Certificate certificate;
    TBSCertificate tbs;
    std::map<oid::Text, OctetArray> extensions;

    // The DER inside extnValue; empty for an extension that was not kept.
    OctetArray extension(oid::Text id) const {
        const auto found = extensions.find(id);
        return found == extensions.end() ? OctetArray() : found->second;
    }
};

}  // namespace vrpki

// As constructed it is a bare context; VRPK_InitAPI adds the directories and default algorithms.
struct ApiContext {
    // Each ends in a separator.
    std::optional<std::string> confFilePath;
    std::optional<std::string> secondPath;

    // Dotted identifiers.
    std::string hashAlg;
    std::string asymmetricAlg;
    std::string symmetricAlg;

    // How private keys are encrypted.
    std::string privateKeyEncryptionOid;
    std::string privateKeyEncryptionScheme;
    std::optional<std::string> salt;
    uint16_t iterationCount = 0;

    vrpki::ContextBuffer randomNum;
    vrpki::ContextBuffer iv;                         // empty stands for the built-in IV
    std::optional<vrpki::ContextBuffer> sessionKey;  // a bare context has none

    std::optional<vrpki::ContextBuffer> certificateSlot;
    vrpki::DividedCertificate divided;
    std::vector<vrpki::ContextBuffer> signedDataCerts;  // of the SignedData verified last
    uint32_t contentHash = 0;

    uint32_t errCode = 0;
    std::optional<std::string> errMsg;
    std::optional<std::string> detailErrMsg;
};
