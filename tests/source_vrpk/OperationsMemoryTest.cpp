// Memory that runs out under the main operations: each is given ever more allocations until it
// succeeds, and every attempt before must fail with the memory code and hand out nothing.

#ifndef _WIN32

#include "source_vrpk/shortage.h"
#include "support/chains.h"
#include "support/keyCalls.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

using Bytes1 = std::tuple<uint8_t*, uint32_t>;
using Bytes5 = std::tuple<uint8_t*, uint32_t, uint8_t*, uint32_t, uint8_t*, uint32_t, uint8_t*,
                          uint32_t, uint8_t*, uint32_t>;

// One call under test. Its outputs differ from operation to operation, so attempts hides their
// type and returns just how many tries failed before the call succeeded.
struct Operation {
    const char* name;
    std::function<int(Context&)> attempts;
};

TEST(RunningOutOfMemory, TheOperationsReportIt) {
    // All fixtures named here are read before the first attempt, so none of their own allocations
    // are made to fail.
    const Blob alice = pkiFile("alice-sign.der"), aliceKey = pkiFile("alice-sign.key");
    const Blob aliceInfo = pkiFile("alice-sign.p8");
    const Blob km = pkiFile("alice-km.der"), kmInfo = pkiFile("alice-km.p8");
    const Blob content = pkcs7Content();
    const Blob attached = pkcs7File("alice.p7s"), detached = pkcs7File("detached.p7s");
    const Blob ca = pkiFile("ca.der"), root = pkiFile("root.der"), crl = pkiFile("ca.crl");
    const PfxInputs pfxInputs("alice");
    const Blob pfx = fixture("keys/chain.pfx");

    // Wraps a call with one buffer as its output. The call receives the addresses of the pointer
    // and the length, which live in the tuple that the attempts work on.
    const auto bytesFrom = [](auto call) {
        return attemptsUntilDone<Bytes1>(
            VRPK_E_MEMORY, [&](Bytes1& out) { return call(&std::get<0>(out), &std::get<1>(out)); });
    };
    // The message is captured by copy because some callers pass a temporary, which is gone by the
    // time the loop at the end runs the operation.
    const auto verifying = [&](const Blob& message) {
        return [&, message](Context& context) {
            return bytesFrom([&](auto... out) {
                return VRPK_VerifySignature(context, message.data(), lengthOf(message), out...);
            });
        };
    };
    // Copies the envelope for the same reason. The certificate and key are locals of the test and
    // can be captured by reference.
    const auto opening = [&](const Blob& envelope) {
        return [&, envelope](Context& context) {
            return bytesFrom([&](auto... out) {
                return VRPK_DecEnvelopedData(context, km.data(), lengthOf(km), kmInfo.data(),
                                             lengthOf(kmInfo), envelope.data(), lengthOf(envelope),
                                             out...);
            });
        };
    };
    const Operation operations[] = {
        {"open a key",
         [&](Context& context) {
             // The pack holds the two output addresses in order, pointer then length, and expands
             // to them wherever the call expects them.
             return bytesFrom([&](auto... out) {
                 return VRPK_DecryptPrivateKey(context, kKeyPassword, aliceKey.data(),
                                               lengthOf(aliceKey), out...);
             });
         }},
        {"sign with a key that it opens",
         [&](Context& context) {
             // Takes the encrypted key, so the shortage also strikes while the key is being
             // opened, not just during signing. The pack expands in the middle here, as the
             // signing mode comes after the outputs.
             return bytesFrom([&](auto... out) {
                 return VRPK_SignDataFromCert(context, alice.data(), lengthOf(alice),
                                              aliceKey.data(), lengthOf(aliceKey), kKeyPassword, 0,
                                              content.data(), lengthOf(content), out...,
                                              VRPK_SIGN_ATTACHED);
             });
         }},
        {"sign detached",
         [&](Context& context) {
             // Starts from the plain key info, so the failures fall on the signing itself.
             return bytesFrom([&](auto... out) {
                 return VRPK_SignDataFromCertAndKeyInfo(
                     context, alice.data(), lengthOf(alice), aliceInfo.data(), lengthOf(aliceInfo),
                     content.data(), lengthOf(content), out..., VRPK_SIGN_DETACHED);
             });
         }},
        {"add a signer",
         [&](Context& context) {
             return bytesFrom([&](auto... out) {
                 return VRPK_AddSignDataFromCertAndKeyInfo(
                     context, attached.data(), lengthOf(attached), alice.data(), lengthOf(alice),
                     aliceInfo.data(), lengthOf(aliceInfo), out..., 0);
             });
         }},
        {"verify attached", verifying(attached)},
        {"verify signed attributes", verifying(pkcs7File("attributes.p7s"))},
        {"verify two signers", verifying(pkcs7File("two-signers.p7s"))},
        {"verify detached",
         [&](Context& context) {
             // There is no output to hand out, so the tuple is empty and the return code alone is
             // judged.
             return attemptsUntilDone<std::tuple<>>(VRPK_E_MEMORY, [&](auto&) {
                 return VRPK_VerifySignatureNoContent(context, detached.data(), lengthOf(detached),
                                                      content.data(), lengthOf(content));
             });
         }},
        {"envelope",
         [&](Context& context) {
             return bytesFrom([&](auto... out) {
                 return VRPK_EnvelopedData(context, km.data(), lengthOf(km), content.data(),
                                           lengthOf(content), out...);
             });
         }},
        {"open a SEED envelope", opening(pkcs7File("seed.p7m"))},
        {"open a Triple DES envelope", opening(pkcs7File("des3.p7m"))},
        {"make a PFX",
         [&](Context& context) {
             // Names both outputs instead of using a pack. The call has the same shape as the
             // others.
             return bytesFrom([&](uint8_t** out, uint32_t* length) {
                 return VRPK_MakePFX(
                     context, kKeyPassword, pfxInputs.signCert.data(), lengthOf(pfxInputs.signCert),
                     pfxInputs.signKey.data(), lengthOf(pfxInputs.signKey), pfxInputs.kmCert.data(),
                     lengthOf(pfxInputs.kmCert), pfxInputs.kmKey.data(), lengthOf(pfxInputs.kmKey),
                     pfxInputs.caCerts.data(), lengthOf(pfxInputs.caCerts), out, length);
             });
         }},
        {"parse a PFX",
         [&](Context& context) {
             return attemptsUntilDone<Bytes5>(VRPK_E_MEMORY, [&](Bytes5& outputs) {
                 // Spreads the tuple into ten addresses, a pointer and a length for each of five
                 // buffers. The order of the types in Bytes5 must therefore follow the parameters
                 // of VRPK_ParsePFX.
                 return std::apply(
                     [&](auto&... out) {
                         return VRPK_ParsePFX(context, kKeyPassword, pfx.data(), lengthOf(pfx),
                                              &out...);
                     },
                     outputs);
             });
         }},
        {"verify a chain under its CRL",
         [&](Context& context) {
             // The certificates run from the signer's up to the root. No count is passed, so the
             // length 0 after the third closes the list.
             const uint8_t* certs[] = {alice.data(), ca.data(), root.data()};
             const uint32_t lengths[] = {lengthOf(alice), lengthOf(ca), lengthOf(root), 0};
             const uint8_t* crls[] = {crl.data()};
             const uint32_t crlLengths[] = {lengthOf(crl)};
             using Date = std::tuple<char*>;
             // The only output is the date text, held as a bare pointer so that the attempts can
             // check it like the buffers above.
             return attemptsUntilDone<Date>(VRPK_E_MEMORY, [&](Date& date) {
                 return VRCK_VerifyCertificateCrl(context, certs, lengths, crls, crlLengths,
                                                  nullptr, VRCK_MODE_CRL, &std::get<0>(date));
             });
         }},
    };
    for (const Operation& operation : operations) {
        // One context serves all attempts of an operation, so a failed attempt must leave it fit
        // for the next. A new one for each operation keeps them independent.
        Context context;
        const int attempts = operation.attempts(context);
        // With 0 the first try would have succeeded, and no shortage would have been tested.
        EXPECT_GT(attempts, 0) << operation.name;
        std::printf("%-30s %d allocations failed in turn\n", operation.name, attempts);
    }
}

// A call that fails with enough memory must fail as much without it: never with 0.
TEST(RunningOutOfMemory, NoShortageTurnsARefusalIntoSuccess) {
    const Blob alice = pkiFile("alice-sign.der"), aliceKey = pkiFile("alice-sign.key");
    const Blob ca = pkiFile("ca.der"), root = pkiFile("root.der"), crl = pkiFile("ca.crl");
    Blob forgedCrl = crl;
    // The signature value ends a CRL, so flipping a bit of the last byte spoils the signature and
    // leaves the DER readable.
    forgedCrl.back() ^= 1;
    const Blob changed = withChangedContent(pkcs7File("alice.p7s"));
    const Blob detached = pkcs7File("detached.p7s"), other = pkcs7File("terms.txt");
    const Blob bobKm = pkiFile("bob-km.der"), bobInfo = pkiFile("bob-km.p8");
    const Blob envelope = pkcs7File("seed.p7m"), pfx = fixture("keys/chain.pfx");

    using Date = std::tuple<char*>;
    // The certificates are copied, since they arrive as temporaries. The list is held by
    // reference, so it must be a local of the test, as crl and forgedCrl are.
    const auto chain = [&](const std::vector<Blob>& certs, const Blob& list, int32_t mode) {
        return [&, certs, mode](Context& context, Date& date) {
            TextOutput kept;
            const uint32_t code = verifyGivenChain(context, certs, list, mode, kept);
            // Moves the text out of kept before kept goes out of scope, so the date survives in
            // the tuple that the attempts look at.
            std::get<0>(date) = std::exchange(kept.data, nullptr);
            return code;
        };
    };
    // Each call is paired with the code it gives when memory suffices. The chain calls fill the
    // date, and the others ignore it and keep their outputs to themselves, so for those just the
    // code counts.
    const struct {
        const char* name;
        uint32_t outcome;
        std::function<uint32_t(Context&, Date&)> call;
    } refusals[] = {
        {"a revoked certificate", VRPK_E_REVOKED_KEY_COMPROMISE,
         chain({pkiFile("revoked.der"), ca, root}, crl, VRCK_MODE_CRL)},
        {"a forged CRL", VRPK_E_REVOKED, chain({alice, ca, root}, forgedCrl, VRCK_MODE_CRL)},
        {"an expired certificate", VRPK_E_CHAIN,
         chain({pkiFile("expired.der"), ca, root}, crl, VRCK_MODE_VALIDITY)},
        {"changed content", VRPK_E_VERIFY_SIGNED_DATA,
         [&](Context& context, Date&) {
             BytesOutput content;
             return VRPK_VerifySignature(context, changed.data(), lengthOf(changed), &content.data,
                                         &content.length);
         }},
        {"other content", VRPK_E_VERIFY_SIGNED_DATA,
         [&](Context& context, Date&) {
             // The message itself is intact. It is refused because the data beside it is not what
             // was signed.
             return VRPK_VerifySignatureNoContent(context, detached.data(), lengthOf(detached),
                                                  other.data(), lengthOf(other));
         }},
        {"a wrong password", VRPK_E_WRONG_PASSWORD,
         [&](Context& context, Date&) {
             BytesOutput keyInfo;
             return VRPK_DecryptPrivateKey(context, "wrong", aliceKey.data(), lengthOf(aliceKey),
                                           &keyInfo.data, &keyInfo.length);
         }},
        {"a PFX under another password", VRPK_E_PARSE_PFX,
         [&](Context& context, Date&) {
             // Holds what the PFX unpacks to for the length of this one call, so each attempt
             // starts with empty outputs.
             PfxOutputs outputs;
             return outputs.unpack(pfx, VRPK_ParsePFX, context, "wrong");
         }},
        {"another's envelope", VRPK_E_OTHER_RECIPIENT,
         [&](Context& context, Date&) {
             // The certificate and key are Bob's and belong together, so the refusal comes from
             // the envelope, which is meant for someone else.
             BytesOutput content;
             return VRPK_DecEnvelopedData(context, bobKm.data(), lengthOf(bobKm), bobInfo.data(),
                                          lengthOf(bobInfo), envelope.data(), lengthOf(envelope),
                                          &content.data, &content.length);
         }},
    };
    for (const auto& refusal : refusals) {
        Context context;
        // Ends at the refusal's own code, not at 0 as in the test above. A shortage that skipped a
        // check, such as the look into the CRL, could otherwise pass for success.
        const int attempts = attemptsUntil<Date>(refusal.outcome, VRPK_E_MEMORY, [&](Date& date) {
            return refusal.call(context, date);
        });
        // At least one try must have run short of memory before the refusal appeared, or the case
        // would show nothing.
        EXPECT_GT(attempts, 0) << refusal.name;
        std::printf("%-30s %d allocations failed in turn\n", refusal.name, attempts);
    }
}

}  // namespace
}  // namespace vrpki::test

#endif
