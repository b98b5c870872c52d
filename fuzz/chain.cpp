// The chain verifier and the CRL readers. The fuzzed bytes are the TBS part of a CRL, of a user's
// certificate or of the CA's certificate, and are signed afresh with the test PKI's key for it, so
// that every link's signature holds and what comes after it runs: dates, key usage, the search of
// the CRL and its reasons. A last kind of input is a CRL as it stands.
#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kCrl, kUserCertificate, kCaCertificate, kUnsignedCrl, kKinds };

// By kind: a CRL or certificate that the chain took shows as a code of what comes after its
// signature, such as success, a revocation code or a period code.
Tally verified[kKinds] = {Tally("re-signed CRL"), Tally("re-signed user certificate"),
                          Tally("re-signed CA certificate"), Tally("CRL as it stands")};

uint32_t verify(const OctetArray& user, const OctetArray& ca, const OctetArray& crl, int32_t mode) {
    const OctetArray& root = data("pki/root.der");
    const uint8_t* certs[] = {user.bytes().data(), ca.bytes().data(), root.bytes().data()};
    const uint32_t lengths[] = {lengthOf(user), lengthOf(ca), lengthOf(root), 0};
    const uint8_t* crls[] = {crl.bytes().data()};
    const uint32_t crlLengths[] = {lengthOf(crl)};
    Context context;
    TextOutput revocationDate;
    return VRCK_VerifyCertificateCrl(context, certs, lengths, crls, crlLengths, nullptr, mode,
                                     &revocationDate.data);
}

void readCrl(const OctetArray& crl) {
    Context context;
    const OctetArray& user = data("pki/alice-sign.der");
    int32_t reason = 0;
    VRPK_GetCRLReasonCode(context, user.bytes().data(), lengthOf(user), crl.bytes().data(),
                          static_cast<int32_t>(crl.size()), &reason);
    ask(context, VRPK_GetCertValidityFromCertList, crl);
    VRPK_ChkCertValidity(context, crl.bytes().data(), lengthOf(crl), VRPK_PERIOD_OF_CRL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    const int32_t mode =
        static_cast<int8_t>(input.byte()) % 2 == 0 ? VRCK_MODE_CRL : VRCK_MODE_VALIDITY;
    const OctetArray tbs = input.rest();
    const OctetArray& alice = data("pki/alice-sign.der");
    const OctetArray& ca = data("pki/ca.der");
    const OctetArray& caCrl = data("pki/ca.crl");
    uint32_t result = VRPK_E_FAILED;
    switch (kind) {
        case kCrl: {
            const OctetArray crl = signedObject(tbs, "ca.rsa");
            readCrl(crl);
            result = verify(alice, ca, crl, VRCK_MODE_CRL);
            break;
        }
        case kUserCertificate: {
            const OctetArray user = signedObject(tbs, "ca.rsa");
            result = verify(user, ca, caCrl, mode);
            const OctetArray bundle = encodeSequence({ca, data("pki/root.der")});
            Context context;
            VRCK_VerifyCertificateWithCapubs(context, user.bytes().data(),
                                             static_cast<int32_t>(user.size()), mode,
                                             bundle.bytes().data(), lengthOf(bundle));
            break;
        }
        case kCaCertificate:
            result = verify(alice, signedObject(tbs, "root.rsa"), caCrl, VRCK_MODE_CHAIN_ONLY);
            break;
        case kUnsignedCrl:
            readCrl(tbs);
            result = verify(alice, ca, tbs, VRCK_MODE_CRL);
            break;
    }
    verified[kind](result);
    return 0;
}
