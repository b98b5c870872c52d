#pragma once

#include "asn1/oids.h"
#include "cmp/messages/message.h"
#include "crypto/algorithms.h"

// Whole messages with their protection. None names its protectionAlg: the CA knows it by agreement.
namespace vrpki {

// RSA follows the modulus of the key in use, and the size code merely turns away shorter keys. So
// this one serves keys of either size, whatever the hash and whatever size the CA asks of new ones.
inline constexpr CryptoAlgorithmId kEitherRsaSize = CryptoAlgorithmId::kRsa1024;

// With SHA-1, SHA-256, SHA-384 or SHA-512; empty for another algorithm and on failure.
OctetArray signWith(const OctetArray& privateKey, oid::Text algorithm, const OctetArray& data);

// Each is empty when any part of the message could not be made.
OctetArray encodePlainMessage(const stPKIHeader& header, const stPKIBody& body);
OctetArray encodeMacMessage(const stPKIHeader& header, const stPKIBody& body,
                            const OctetArray& secret);
OctetArray encodeSignedMessage(const stPKIHeader& header, const stPKIBody& body,
                               const OctetArray& privateKey, oid::Text algorithm);

// The same, except that an algorithm with none of the four hashes of signWith gives a protection
// without signature bytes: the CA, not the client, turns the message away.
OctetArray encodeSignedMessageForAnyAlgorithm(const stPKIHeader& header, const stPKIBody& body,
                                              const OctetArray& privateKey, oid::Text algorithm);

[[nodiscard]] bool isSignedBy(const stPKIMessage& message, const OctetArray& certificate);

}  // namespace vrpki
