#pragma once

#include "support/derPaths.h"
#include "support/testPki.h"

// The files in tests/data/pkcs7/, and the places of the fields in them.
namespace vrpki::test {

inline Blob pkcs7File(const std::string& name) {
    return fixture("pkcs7/" + name);
}

// What all the messages hold.
inline Blob pkcs7Content() {
    return pkcs7File("content.txt");
}

// The SignedData or the EnvelopedData inside its ContentInfo.
inline const Path kBareMessage = {1, 0};
inline const Path kMessageVersion = kBareMessage / 0;

inline const Path kDigestAlgorithms = kBareMessage / 1;
inline const Path kInnerContentInfo = kBareMessage / 2;
inline const Path kAttachedContent = kInnerContentInfo / 1;
inline const Path kCertificates = kBareMessage / 3;
inline const Path kSignerInfos = kBareMessage / 4;
inline const Path kFirstSigner = kSignerInfos / 0;
inline const Path kFirstSignature = kFirstSigner / 4;  // of a signer without attributes

inline const Path kRecipientInfos = kBareMessage / 1;
inline const Path kFirstRecipient = kRecipientInfos / 0;
inline const Path kEncryptedContentInfo = kBareMessage / 2;

inline Blob withoutContent(Bytes signedData) {
    return replaced(signedData, kAttachedContent, {});
}

// The content, with its last byte changed where it stands in the message.
inline Blob withChangedContent(Bytes signedData) {
    Blob octets = elementAt(signedData, kAttachedContent / 0);
    octets.back() ^= 1;
    return replaced(signedData, kAttachedContent / 0, {octets});
}

}  // namespace vrpki::test
