#pragma once

#include "cmp/messages/message.h"

// The names, nonces and identifiers that the exchanges put into their headers.
namespace vrpki {

inline constexpr int kNonceSize = 128;

class ctMakeNonce {
public:
    static OctetArray makeNonce(int count);  // empty when the random generator fails
};

class ctBinToStr {
public:
    static OctetArray binToStr(Bytes bytes);  // lower-case hexadecimal digits
};

// The GeneralName of a party that has no name to give: an rfc822Name of one space.
OctetArray encodeBlankName();
OctetArray encodeDirectoryName(const OctetArray& name);

// From nobody to nobody. Its pvno is 0 rather than the RFC's 1, because CAs expect that.
stPKIHeader blankHeader();

// A reply need not echo the request's nonce, but if it echoes one it must be that.
[[nodiscard]] bool answersNonce(const stPKIHeader& reply, const OctetArray& senderNonce);

}  // namespace vrpki
