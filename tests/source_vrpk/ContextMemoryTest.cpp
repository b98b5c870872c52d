// Memory that runs out under the certificate getters, the loading of a certificate, the utilities
// and the RSA functions.

#ifndef _WIN32

#include "source_vrpk/shortage.h"
#include "support/files.h"
#include "support/getters.h"
#include "support/rsa.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

// A getter of the loaded certificate, and one of a given certificate.
template <class... Outputs>
int attemptsOf(uint32_t (*getter)(ApiContext**, Outputs*...), const Blob& cert) {
    // The certificate goes in before attemptsUntilDone begins, so loading takes no part in the
    // count and the attempts belong to the getter alone.
    Context context;
    VRPK_SetCertificateFromBuf(context, cert.data(), lengthOf(cert));
    // Outputs is deduced from the getter's own signature: a getter that takes a char** gives
    // Outputs = char*, so its attempts work on a std::tuple<char*>. A getter with other outputs
    // needs no change here.
    const int attempts =
        attemptsUntilDone<std::tuple<Outputs...>>(VRPK_E_MEMORY, [&](auto& outputs) {
            // The elements are taken by reference so that &each is an address inside the tuple
            // attemptsUntilDone handed over. Taken by value, the getter would fill copies and the
            // tuple would stay as it was.
            return std::apply([&](auto&... each) { return getter(context, &each...); }, outputs);
        });
    TextOutput message;
    // The getter that came through at the end has not wiped the record of the shortage: the
    // context still answers with VRPK_E_MEMORY.
    EXPECT_EQ(VRPK_GetErrMsg(context, &message.data), VRPK_E_MEMORY);
    return attempts;
}

// Picked for getters that are given the certificate's bytes. The compiler tells the two templates
// apart by the uint32_t length, which is no pointer and so cannot match Outputs*... in the first
// one.
template <class... Outputs>
int attemptsOf(uint32_t (*getter)(ApiContext**, const uint8_t*, uint32_t, Outputs*...),
               const Blob& cert) {
    // Nothing is loaded into this context, so what the getter finds can come only from the bytes
    // it is given.
    Context context;
    return attemptsUntilDone<std::tuple<Outputs...>>(VRPK_E_MEMORY, [&](auto& outputs) {
        return std::apply(
            [&](auto&... each) { return getter(context, cert.data(), lengthOf(cert), &each...); },
            outputs);
    });
}

// Both overloads are mixed in one array, and the type of each getter chooses the right one. The
// last getter reads its dates from a revocation list, so it gets a file of its own.
TEST(RunningOutOfMemory, EachCertificateGetterReportsIt) {
    const Blob cert = pkiFile("alice-sign.der");
    const int attempts[] = {
        attemptsOf(VRPK_GetCertSerial, cert),
        attemptsOf(VRPK_GetCertSignatureAlgorithm, cert),
        attemptsOf(VRPK_GetCertPublicKeyInfoFromCert, cert),
        attemptsOf(VRPK_GetCertValidity, cert),
        attemptsOf(VRPK_GetCertIssuerDnFromCert, cert),
        attemptsOf(VRPK_GetCertSubjectDn, cert),
        attemptsOf(VRPK_Get_CertIssuer_A, cert),
        attemptsOf(VRPK_GetCertKeyUsage, cert),
        attemptsOf(VRPK_GetCertBasicConstraintsFromCert, cert),
        attemptsOf(VRPK_GetCertExtKeyUsage, cert),
        attemptsOf(VRPK_GetCertPolicy, cert),
        attemptsOf(VRPK_GetCertSubjectAltName, cert),
        attemptsOf(VRPK_GetSubjectAltNameFromCert, cert),
        attemptsOf(VRPK_GetCertAuthorityKeyIdentifier, cert),
        attemptsOf(VRPK_GetCertSubjectKeyIdentifierFromCert, cert),
        attemptsOf(VRPK_GetCertDistributionPoints, cert),
        attemptsOf(VRPK_GetCertAuthorityInformationAccessFromCert, cert),
        attemptsOf(VRPK_GetCertValidityFromCertList, pkiFile("stale.crl")),
    };
    // A count of 0 would mean that a getter finished without once reporting VRPK_E_MEMORY, and
    // then the shortage would have tested nothing.
    EXPECT_THAT(attempts, testing::Each(testing::Gt(0)));
}

// The steps share one context and their order counts: VRPK_DivideCertificate works on the
// certificate that the loads before it left there.
TEST(RunningOutOfMemory, LoadingAndDividingReportIt) {
    const Blob cert = pkiFile("alice-sign.der");
    const std::string path = testsPath("data/pki/alice-sign.der");
    Context context;
    using None = std::tuple<>;
    // These calls have no outputs for the helper to hold, so they run with an empty tuple and
    // ignore it.
    const auto inContext = [&](auto call) {
        return attemptsUntilDone<None>(VRPK_E_MEMORY, [&](None&) { return call(); });
    };
    EXPECT_GT(inContext([&] { return VRPK_SetCertificate(context, path.c_str()); }), 0);
    EXPECT_GT(
        inContext([&] { return VRPK_SetCertificateFromBuf(context, cert.data(), lengthOf(cert)); }),
        0);
    EXPECT_GT(inContext([&] { return VRPK_DivideCertificate(context); }), 0);
    // After all the failed attempts the context must still hold a whole certificate, which the
    // right serial number shows.
    EXPECT_EQ(ask(context, VRPK_GetCertSerial), "008a0001");

    // The handle lives outside the attempts and is handed to each of them again; what the last one
    // made is released by VRPK_FinishAPI.
    ApiContext* made = nullptr;
    EXPECT_GT(inContext([&] { return VRPK_InitAPI(&made, "base", "second", nullptr); }), 0);
    VRPK_FinishAPI(&made);
}

TEST(RunningOutOfMemory, TheUtilitiesReportIt) {
    TempDir folder;
    const std::string conf = folder.write("a.conf", "[A]\nIP=1\n");
    Context context;
    using Value = std::tuple<std::array<char, VRPK_CONF_VALUE_SIZE>>;
    // The value goes into a buffer of the caller's, not into memory the function hands out, so the
    // tuple holds the array itself.
    EXPECT_GT(attemptsUntilDone<Value>(VRPK_E_MEMORY,
                                       [&](Value& value) {
                                           return VRPK_GetConfFileInfo(context, conf.c_str(), "[A]",
                                                                       "IP",
                                                                       std::get<0>(value).data());
                                       }),
              0);

    using ByteOutputs = std::tuple<uint8_t*, uint32_t>;
    EXPECT_GT(attemptsUntilDone<ByteOutputs>(VRPK_E_MEMORY,
                                             [&](ByteOutputs& read) {
                                                 return VRPK_ReadFile(context, conf.c_str(),
                                                                      &std::get<0>(read),
                                                                      &std::get<1>(read));
                                             }),
              0);
    // This function takes no context and reports the shortage as VRPK_E_UTILITY, not
    // VRPK_E_MEMORY. Its input is good Base64, four characters for the three bytes of "foo", so
    // bad text cannot be the cause of a failure.
    EXPECT_GT(attemptsUntilDone<ByteOutputs>(
                  VRPK_E_UTILITY,
                  [&](ByteOutputs& data) {
                      return VRPK_Base64Decode("Zm9v", 4, &std::get<0>(data), &std::get<1>(data));
                  }),
              0);

    using Text = std::tuple<char*>;
    EXPECT_GT(attemptsUntilDone<Text>(VRPK_E_MEMORY,
                                      [&](Text& url) {
                                          // The function returns its text and no code, so the
                                          // lambda makes one: a null pointer counts as
                                          // VRPK_E_MEMORY and any other as 0. The text is kept in
                                          // the tuple like the outputs of the other calls.
                                          std::get<0>(url) =
                                              VRPK_GetCertLdapUrl(context, "o=CA1,c=KR");
                                          return std::get<0>(url) ? 0 : VRPK_E_MEMORY;
                                      }),
              0);
}

TEST(RunningOutOfMemory, TheRsaFunctionsReportIt) {
    const Blob rsaKey = pkiFile("bob-sign.rsa");
    const Blob data = {1, 2, 3};
    Context context;
    using ByteOutputs = std::tuple<uint8_t*, uint32_t>;
    // Fits a call that gives bytes and their length to the helper, handing it the addresses of
    // both elements of the tuple.
    const auto bytesOf = [&](auto call) {
        return attemptsUntilDone<ByteOutputs>(VRPK_E_MEMORY, [&](ByteOutputs& out) {
            return call(&std::get<0>(out), &std::get<1>(out));
        });
    };
    const int attempts[] = {
        bytesOf([&](uint8_t** out, uint32_t* length) {
            return VRPK_KeySign(context, 0, 1, rsaKey.data(), lengthOf(rsaKey), data.data(), 3, out,
                                length);
        }),
        bytesOf([&](uint8_t** out, uint32_t* length) {
            return VRPK_RSAKeyEncryption(context, rsaKey.data(), lengthOf(rsaKey), data.data(), 3,
                                         out, length);
        }),
        attemptsUntilDone<std::tuple<uint8_t*, uint32_t, uint8_t*, uint32_t>>(
            VRPK_E_MEMORY,
            [&](auto& out) {
                // A key pair comes out as two buffers, each with its length, hence four outputs
                // where bytesOf offers two.
                return VRPK_MakeAsymmetricKey(context, 1, &std::get<0>(out), &std::get<1>(out),
                                              &std::get<2>(out), &std::get<3>(out));
            }),
        attemptsOf(VRPK_GetRSAPrivateKey2, rsaKey),
        attemptsOf(VRPK_GetRSAPrivateKey, pkiFile("bob-sign.p8")),
        attemptsOf(VRPK_GetRSAPublicKey, publicKeyOf(pkiFile("bob-sign.der"))),
    };
    EXPECT_THAT(attempts, testing::Each(testing::Gt(0)));
}

}  // namespace
}  // namespace vrpki::test

#endif
