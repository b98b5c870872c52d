/*
 * Supplies the small parts from which message headers are put together: nonces, encoded names,
 * hexadecimal identifiers and a blank header to start from. The functions share no state. A caller
 * of makeNonce has to test for an empty result, as nothing else reports the failure.
 */
#include "cmp/headers.h"

#include "asn1/types/names.h"
#include "base/secrets.h"
#include "crypto/CryptoRandom.h"
#include "text/hex.h"

namespace vrpki {
namespace {

OctetArray encodeGeneralName(const OctetArray& value, GeneralName::Kind kind) {
    GeneralName name;
    name.setValue(value, kind);
    return name.encode();
}

}  // namespace

OctetArray ctMakeNonce::makeNonce(int count) {
    OctetArray nonce;
    return CryptoRandom().generateRandom(CryptoAlgorithmId::kSha1, count, nonce) ? nonce
                                                                                 : OctetArray();
}

// The bytes may be a key, so their digits are left nowhere else.
OctetArray ctBinToStr::binToStr(Bytes bytes) {
    // Each byte gives two digits, so the size is known beforehand and the text is written straight
    // into the result.
    return OctetArray::build(2 * bytes.size(), [&](MutableBytes text) {
        std::string digits = toHex(bytes, HexCase::kLower);
        std::ranges::copy(digits, text.begin());
        wipe(digits.data(), digits.size());
    });
}

OctetArray encodeBlankName() {
    // In DER this is 16 01 20: the IA5String tag, a length of one and the space.
    const OctetArray space = encodeElement(der::kIa5String, OctetArray(" "));
    return encodeGeneralName(space, GeneralName::Kind::kRfc822Name);
}

OctetArray encodeDirectoryName(const OctetArray& name) {
    return encodeGeneralName(name, GeneralName::Kind::kDirectoryName);
}

stPKIHeader blankHeader() {
    stPKIHeader header;
    header.setPvno(0);
    header.setSender(encodeBlankName());
    header.setRecipient(encodeBlankName());
    return header;
}

bool answersNonce(const stPKIHeader& reply, const OctetArray& senderNonce) {
    // The header holds the nonce as an encoded element, while senderNonce is the bare bytes, hence
    // contentOf.
    return !reply.hasRecipNonce() || contentOf(reply.getRecipNonce()) == senderNonce;
}

}  // namespace vrpki
