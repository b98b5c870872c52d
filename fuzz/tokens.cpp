// Verifying a signed token list. Either the fuzzed bytes are a whole SignatureValue, or they are
// the token list inside it, which is signed with Alice's key as she signed pkcs7/alice.tokens, so
// that the signature holds and the reading of the tokens, their names and digests runs.
#include "fuzz.h"
#include "pki/signatureTokens.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kWhole, kSignedTokens, kKinds };

// SignatureValue ::= SEQUENCE { content, signatureAlgorithm, signer, signature OCTET STRING }
OctetArray signedList(const OctetArray& tokens) {
    stSignatureValue alices;
    if (alices.decode(data("pkcs7/alice.tokens")) != kDecoded) std::abort();
    return encodeSequence({tokens, alices.getSignatureAlgorithm(), alices.getSigner(),
                           encodeOctetString(signWith("alice-sign.rsa", tokens, hashes::kSha1))});
}

Tally verified[kKinds] = {Tally("whole list"), Tally("signed tokens")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    const std::string name = input.text();
    const OctetArray rest = input.rest();
    const OctetArray list = kind == kWhole ? rest : signedList(rest);

    const OctetArray& cert = data("pki/alice-sign.der");
    const OctetArray& content = data("pkcs7/content.txt");
    Context context;
    verified[kind](VRPK_VerifyToken_ST(context, cert.bytes().data(), lengthOf(cert),
                                       list.bytes().data(), lengthOf(list), content.bytes().data(),
                                       lengthOf(content), name.c_str()));
    const std::string folder = std::string(VRPKI_FUZZ_DATA) + "/pkcs7/";
    const std::string paths = folder + "content.txt," + folder + "terms.txt";
    VRPK_VerifyToken_Names_ST(context, cert.bytes().data(), lengthOf(cert), list.bytes().data(),
                              lengthOf(list), paths.c_str());
    return 0;
}
