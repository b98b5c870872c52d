#pragma once

#include "pki/PrivateKeyInfo.h"
#include "source_vrpk/CoreCall.h"

// The steps that the functions on private keys share. Each records its own failure, so an export
// that is more than that one step adds its tag with passOn.
namespace vrpki {

uint32_t decryptKey(CoreCall& call, std::string_view password, const OctetArray& key,
                    OctetArray& keyInfo);

// Under the context's scheme.
uint32_t encryptKey(CoreCall& call, std::string_view password, const OctetArray& keyInfo,
                    OctetArray& key);

// Fails unless the DER is a PrivateKeyInfo with a key in it.
uint32_t decodeKeyInfo(CoreCall& call, const OctetArray& der, PrivateKeyInfo& keyInfo);

// Makes the key's scheme the context's; an unreadable key changes nothing and records nothing.
uint32_t adoptScheme(ApiContext& context, const OctetArray& key);

// The frame of an export that makes one output of a password and one input, in a step like
// decryptKey.
using PasswordStep = uint32_t(CoreCall&, std::string_view, const OctetArray&, OctetArray&);
uint32_t passwordCall(ApiContext** handle, PasswordStep step, const char* password,
                      const uint8_t* bytes, uint32_t length, uint8_t** output,
                      uint32_t* outputLength, SourceLocation where = SourceLocation::current());

}  // namespace vrpki
