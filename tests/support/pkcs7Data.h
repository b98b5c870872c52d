#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "support/Draft.h"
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
inline const Path kContentIv = kEncryptedContentInfo / 1 / 1;
inline const Path kEncryptedContent = kEncryptedContentInfo / 2;

// An encrypted key for Alice from key-blocks.txt, by its name there.
inline Blob keyBlock(std::string_view name) {
    std::istringstream lines(std::string(asText(pkcs7File("key-blocks.txt"))));
    for (std::string label, encrypted; lines >> label >> encrypted;) {
        if (label == name) return unhex(encrypted);
    }
    ADD_FAILURE() << "no key block " << name;
    return {};
}

// An envelope for Alice with that encrypted key in its first recipient.
inline Blob withKeyBlock(Bytes envelope, std::string_view block) {
    return replaced(envelope, kFirstRecipient / 3, {tlv(0x04, {keyBlock(block)})});
}

// The envelope with its content cut to its first block, under its IV with the last byte changed to
// `last`: what one who asks for envelopes to be opened can send to learn how the content key
// decrypts one block.
inline Blob withFirstBlockUnderIv(Bytes envelope, uint8_t last) {
    Blob iv = contentAt(envelope, kContentIv);
    iv.back() = last;
    Blob block = contentAt(envelope, kEncryptedContent);
    block.resize(iv.size());
    const Blob oneBlock = replaced(envelope, kEncryptedContent, {tlv(0x80, {block})});
    return replaced(oneBlock, kContentIv, {tlv(0x04, {iv})});
}

// A certificate beside a key of Alice's (the files <key>.p8 and <key>.key), what it shows, and
// whether the key is the certificate's.
struct SigningPair {
    std::string what;
    Blob certificate;
    std::string key;
    bool matches = false;
};

inline std::vector<SigningPair> signingPairs() {
    const Blob own = pkiFile("alice-sign.der");
    return {
        {"her own pair", own, "alice-sign", true},
        {"another's certificate", pkiFile("bob-sign.der"), "alice-sign"},
        {"her certificate, renewed with a new key",
         renewedWithKeyOf("alice-sign.der", "bob-sign.der"), "alice-sign"},
        {"her key-management key", own, "alice-km"},
    };
}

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
