// Every certificate, CRL, PKCS#7 and PKCS#12 file of the python3-cryptography-vectors package, put
// through the public functions: each must give a result or a code, and under the sanitizers neither
// crash nor leak. Text files go through the library's own Base64 decoder.

#ifndef _WIN32

#include <filesystem>
#include <map>
#include <set>

#include "support/chains.h"
#include "support/getters.h"
#include "support/keyCalls.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

namespace fs = std::filesystem;

const fs::path kVectors = "/usr/lib/python3/dist-packages/cryptography_vectors";

// The values index kKindNames and both arrays of Tally, so they must start at 0 and keep the order
// of the names; a fifth kind would also need the 4s in Tally raised.
enum class Kind { kCertificate, kCrl, kPkcs7, kPkcs12 };
constexpr const char* kKindNames[] = {"certificates", "CRLs", "PKCS#7 messages", "PKCS#12 files"};

// How many of each kind there were, and what came of them, by outcome.
struct Tally {
    // One file can add several outcomes, but the set holds its path once: a PEM file with three
    // certificates counts as three in one file. The member file must name the current file before
    // this is called.
    void add(Kind kind, const std::string& outcome) {
        ++outcomes[static_cast<int>(kind)][outcome];
        files[static_cast<int>(kind)].insert(file);
    }

    std::string summary() const {
        std::string text;
        for (int kind = 0; kind < 4; ++kind) {
            int total = 0;
            // The outcome lines are gathered first because the total that stands before them is
            // known only after the loop. Outcomes "a" twice and "b" once, from two files, give
            // "certificates: 3 in 2 files" with "a: 2" and "b: 1" on indented lines below.
            std::string each;
            for (const auto& [outcome, count] : outcomes[kind]) {
                total += count;
                each += "\n    " + outcome + ": " + std::to_string(count);
            }
            text += std::string(kKindNames[kind]) + ": " + std::to_string(total) + " in " +
                    std::to_string(files[kind].size()) + " files" + each + "\n";
        }
        return text;
    }

    std::map<std::string, int> outcomes[4];
    std::set<fs::path> files[4];
    fs::path file;  // the one being read
};

std::string codeOf(uint32_t code) {
    if (code == 0) return "0";
    char text[16];
    // The longest result is "0x" with eight digits and the closing NUL, 11 characters, so 16 are
    // enough.
    std::snprintf(text, sizeof text, "%#x", code);
    return text;
}

// The bytes of Base64 text, by the library's decoder; nothing when it refuses them.
std::optional<Blob> decoded(std::string_view text) {
    BytesOutput der;
    // A refusal returns an empty optional rather than an empty Blob, so that callers can tell it
    // from text that decodes to no bytes.
    if (VRPK_Base64Decode(text.data(), lengthOf(text), &der.data, &der.length) != 0) return {};
    return der.bytes();
}

// Blank lines are kept, since smime() looks for the one that ends a part's headers, but a final
// line break adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        // With the carriage return gone, a blank line of a CRLF file equals "" and a PEM boundary
        // ends in its dashes.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The convenience record, whose fields must each end within their size however long the names and
// extensions of the certificate are.
void expectFittingRecord(const Blob& der) {
    // The record starts zeroed, so a field that the calls leave untouched passes the check below;
    // only one filled to its last character without a NUL fails.
    CertInfo info{};
    testing::internal::CaptureStdout();  // where the user notice goes, as a trace
    VRGetCertInfo(der.data(), lengthOf(der), &info);
    uint32_t type = 0;
    VRGetCertType(der.data(), lengthOf(der), &type);
    testing::internal::GetCapturedStdout();
    // Each span takes its length from the array it is made of, which keeps the search for the NUL
    // inside that field; a strlen would run on into the next one.
    const std::span<const char> fields[] = {info.szVersion,
                                            info.szSerial,
                                            info.szSignatureAlgId,
                                            info.szIssuer,
                                            info.szSubject,
                                            info.szSubjectPublicKeyAlgId,
                                            info.szFrom,
                                            info.szTo,
                                            info.szSignature,
                                            info.szSubjectAltName,
                                            info.szIssuerAltName,
                                            info.szKeyUsage,
                                            info.szExtKeyUsage,
                                            info.szPolicy,
                                            info.szCertpolicy,
                                            info.szCertpolicyCPSuri,
                                            info.szCertpolicyExplicitText,
                                            info.szPolicyMapping,
                                            info.szBasicConstraint,
                                            info.szPolicyConstraint,
                                            info.szDistributionPoints,
                                            info.szAuthorityKeyId,
                                            info.szAuthorityCertIssuer,
                                            info.szAuthorityCertSerialNumber,
                                            info.szSubjectKeyId,
                                            info.szPublicKey,
                                            info.szAuthorityInfoAccess,
                                            info.szPolicyIDs};
    for (const std::span<const char> field : fields) {
        EXPECT_NE(std::ranges::find(field, '\0'), field.end());
    }
}

// Runs each vector file through the library by what it holds. The method file() picks a reader;
// pem() and smime() cut text into blocks and decode them, and everything ends in certificate(),
// crl(), pkcs7() or pkcs12(). Those four call the public functions and record one outcome per item
// in tally, which the test prints and checks at the end.
class RealData : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the directory iterators never
        // meet a missing path.
        if (!fs::is_directory(kVectors)) {
            GTEST_SKIP() << kVectors
                         << " is missing: scripts/test installs python3-cryptography-vectors";
        }
    }

    void certificate(const Blob& der) {
        Context context;
        // This loads the certificate into the context for the getters that take the context; the
        // ones named FromCert are given the DER again. A certificate refused here is tallied once
        // and goes no further.
        const uint32_t code = VRPK_SetCertificateFromBuf(context, der.data(), lengthOf(der));
        if (code != 0) return tally.add(Kind::kCertificate, "refused with " + codeOf(code));
        // Whatever each getter gives, it must hand out nothing when it fails; ask() sees to it.
        const std::string answers[] = {ask(context, VRPK_GetCertSerial),
                                       ask(context, VRPK_GetCertSignatureAlgorithm),
                                       ask(VRPK_GetCertPublicKeyInfoFromCert, der),
                                       ask(context, VRPK_GetCertValidity),
                                       ask(VRPK_GetCertIssuerDnFromCert, der),
                                       ask(context, VRPK_GetCertSubjectDn),
                                       ask(VRPK_Get_CertIssuer_A, der),
                                       ask(context, VRPK_GetCertKeyUsage),
                                       ask(VRPK_GetCertBasicConstraintsFromCert, der),
                                       ask(context, VRPK_GetCertExtKeyUsage),
                                       ask(context, VRPK_GetCertPolicy),
                                       ask(context, VRPK_GetCertSubjectAltName),
                                       ask(VRPK_GetSubjectAltNameFromCert, der),
                                       ask(context, VRPK_GetCertAuthorityKeyIdentifier),
                                       ask(VRPK_GetCertSubjectKeyIdentifierFromCert, der),
                                       ask(context, VRPK_GetCertDistributionPoints),
                                       ask(VRPK_GetCertAuthorityInformationAccessFromCert, der)};
        // The texts are not compared with anything; the calls themselves are the test, and the
        // cast marks the array as unused on purpose.
        static_cast<void>(answers);
        VRPK_ChkCertValidity(context, der.data(), lengthOf(der), VRPK_PERIOD_OF_CERT);
        VRPK_DivideCertificate(context);
        expectFittingRecord(der);
        // A chain of one checks the certificate's signature with its own key.
        tally.add(Kind::kCertificate, "decoded, as a chain of one " +
                                          codeOf(verifyChain({der}, VRCK_MODE_CHAIN_ONLY, {})));
    }

    void crl(const Blob& der) {
        // A failed ask() gives the code in hex without a prefix, then a colon and the message, so
        // a colon is taken as the sign of a refusal. "1700005: text" is tallied as "refused with
        // 0x1700005".
        const std::string validity = ask(VRPK_GetCertValidityFromCertList, der);
        const bool refused = validity.find(':') != std::string::npos;
        tally.add(Kind::kCrl,
                  refused ? "refused with 0x" + validity.substr(0, validity.find(':')) : "decoded");
        Context context;
        VRPK_ChkCertValidity(context, der.data(), lengthOf(der), VRPK_PERIOD_OF_CRL);
        // Alice's certificate has nothing to do with these CRLs. It only gives the lookup and the
        // chain check something to work on, so their results are not looked at.
        const Blob alice = pkiFile("alice-sign.der");
        int32_t reason = 0;
        VRPK_GetCRLReasonCode(context, alice.data(), lengthOf(alice), der.data(),
                              static_cast<int32_t>(der.size()), &reason);
        verifyChain({alice, pkiFile("ca.der"), pkiFile("root.der")}, VRCK_MODE_CRL, der);
    }

    // An empty content means that the message carries its own and the verifier hands it out;
    // otherwise the signature is detached and is checked against the content given.
    void pkcs7(const Blob& der, const Blob& content) {
        Context context;
        BytesOutput out;
        uint32_t code =
            content.empty()
                ? VRPK_VerifySignature(context, der.data(), lengthOf(der), &out.data, &out.length)
                : VRPK_VerifySignatureNoContent(context, der.data(), lengthOf(der), content.data(),
                                                lengthOf(content));
        // Only a verified message with its content inside may fill out. The detached call is not
        // given out at all, so there it must still be null.
        EXPECT_EQ(out.data != nullptr, code == 0 && content.empty());
        std::string outcome = "verified";
        if (code != 0) {
            outcome = "not verified with " + codeOf(code);
            // The certificates are asked for although the verification failed, since the context
            // may still hold some. The count comes from the same context, which keeps the index
            // within range.
            for (int32_t index = 0;
                 index < static_cast<int32_t>(VRPK_GetSignedDataCertCount(context)); ++index) {
                BytesOutput cert;
                VRPK_GetSignedDataCertificate(context, index, &cert.data, &cert.length);
            }
            // What did not verify is tried as an enveloped message. None of the files is meant for
            // Alice's key, so nothing may come out, whatever the code.
            const Blob km = pkiFile("alice-km.der"), key = pkiFile("alice-km.p8");
            BytesOutput opened;
            code =
                VRPK_DecEnvelopedData(context, km.data(), lengthOf(km), key.data(), lengthOf(key),
                                      der.data(), lengthOf(der), &opened.data, &opened.length);
            EXPECT_EQ(opened.data, nullptr);
            // The variable code now holds the second result; the first is already in the text, so
            // the tally shows both.
            outcome += ", not opened with " + codeOf(code);
        }
        tally.add(Kind::kPkcs7, outcome);
    }

    // The next password is tried only where the last one looks wrong.
    void pkcs12(const Blob& der) {
        uint32_t code = 0;
        std::string cause;
        for (const char* password : {"cryptography", "password"}) {
            // Each password gets a new context and new outputs, so neither the message nor an
            // output of the first attempt can be taken for one of the second.
            Context context;
            PfxOutputs outputs;
            code = outputs.unpack(der, VRPK_ParsePFX, context, password);
            if (code == 0) break;
            const std::string message = context.message();
            const size_t name = message.rfind("(E_LIB");
            // The name is cut out without its parentheses: "Parse Pfx Failed.(E_LIB_X[-5])" gives
            // "E_LIB_X[-5]", the count reaching just past the bracket. A message without such a
            // name is kept whole.
            cause = name == std::string::npos
                        ? message
                        : message.substr(name + 1, message.find(']', name) - name);
            EXPECT_EQ(outputs.signCert.data, nullptr);
            // A wrong password shows as a failed decryption or as a failed MAC. Another cause
            // means that the password got further, so trying the next one would only hide that
            // cause.
            const bool wrongPassword = cause.find("Decrypt_Failed") != std::string::npos ||
                                       cause.find("HMAC_Verify_Failed") != std::string::npos;
            if (!wrongPassword) break;
        }
        tally.add(Kind::kPkcs12,
                  code == 0 ? "parsed" : "refused with " + codeOf(code) + " " + cause);
    }

    static uint32_t verifyChain(const std::vector<Blob>& certs, int32_t mode, const Blob& crl) {
        Context context;
        TextOutput date;
        return verifyGivenChain(context, certs, crl, mode, date);
    }

    // A PEM file may hold several blocks, of any kind.
    void pem(std::string_view text) {
        // An empty label means that the reader is between blocks, where lines are dropped. A block
        // is handed on only when its END line comes.
        std::string label, body;
        for (const std::string& line : linesOf(text)) {
            if (line.starts_with("-----BEGIN ")) {
                // "-----BEGIN " has 11 characters and the closing dashes 5, hence 16: the 24
                // characters of "-----BEGIN X509 CRL-----" leave the 8 of "X509 CRL".
                label = line.substr(11, line.size() - 16);
                body = line + "\n";
            } else if (line.starts_with("-----END ")) {
                block(label, body + line);
                label.clear();
            } else if (!label.empty()) {
                body += line + "\n";
            }
        }
    }

    // The decoder skips the boundary lines of certificates only, so the others are left out.
    void block(const std::string& label, std::string text) {
        const bool certificate = label == "CERTIFICATE" || label == "X509 CERTIFICATE";
        // This keeps what lies after the first line break up to and including the last one:
        // "B\nAAAA\nE" becomes "AAAA\n".
        if (!certificate)
            text = text.substr(text.find('\n') + 1, text.rfind('\n') - text.find('\n'));
        std::optional<Blob> der = decoded(text);
        // A failure here leaves only this function, so pem() goes on with the next block. Labels
        // not named below, such as keys, must still decode but are not tallied.
        ASSERT_TRUE(der) << label;
        if (certificate) {
            // The local bool hides the method of the same name, so this-> is needed to call it.
            this->certificate(*der);
        } else if (label == "X509 CRL") {
            crl(*der);
        } else if (label == "PKCS7") {
            pkcs7(*der, {});
        }
    }

    // A signed S/MIME message: the signed part, then the signature in Base64.
    void smime(std::string_view text) {
        // The 10 is the length of the searched text, which puts quote on the first character of
        // the boundary; boundary="abc" gives the delimiter "--abc".
        const size_t quote = text.find("boundary=\"") + 10;
        const std::string delimiter =
            "--" + std::string(text.substr(quote, text.find('"', quote) - quote));
        std::vector<std::vector<std::string>> parts;
        for (const std::string& line : linesOf(text)) {
            // The closing line, "--abc--", starts with the delimiter too and opens one more part,
            // which is not read. Lines before the first delimiter belong to no part.
            if (line.starts_with(delimiter)) {
                parts.emplace_back();
            } else if (!parts.empty()) {
                parts.back().push_back(line);
            }
        }
        ASSERT_GE(parts.size(), 2u);
        std::string content;
        // S/MIME signs text with CRLF line ends, which linesOf() has removed. None follows the
        // last line, because the break before a delimiter counts as part of the delimiter.
        for (const std::string& line : parts[0]) content += (content.empty() ? "" : "\r\n") + line;
        std::string signature;
        // The part's headers end at the first blank line, and the Base64 comes after it.
        const auto blank = std::ranges::find(parts[1], "");
        for (auto line = blank; line != parts[1].end(); ++line) signature += *line + "\n";
        std::optional<Blob> der = decoded(signature);
        ASSERT_TRUE(der);
        pkcs7(*der, blob(content));
    }

    // The order of the tests matters. PEM is recognised by its text before the names are looked
    // at, so a .crl or .crt file in PEM goes to pem() and only binary ones reach the lines below.
    // A file that fits no rule is read but not tallied.
    void file(const fs::path& path) {
        const Blob bytes = readFile(path.string());
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const std::string extension = path.extension().string();
        const std::string folder = path.parent_path().filename().string();
        if (extension == ".eml") return smime(text);
        if (extension == ".p12") return pkcs12(bytes);
        if (text.find("-----BEGIN ") != std::string_view::npos) return pem(text);
        if (extension == ".crl" || path.filename().string().starts_with("crl_")) return crl(bytes);
        if (folder == "pkcs7" || extension == ".p7b") return pkcs7(bytes, {});
        // Files with these extensions in the folders requests and ocsp are not taken for
        // certificates.
        if ((extension == ".der" || extension == ".crt") && folder != "requests" &&
            folder != "ocsp") {
            certificate(bytes);
        }
    }

    Tally tally;
};

TEST_F(RealData, EveryFileGivesAResultOrACode) {
    std::vector<fs::path> paths;
    for (const char* folder : {"x509", "pkcs7", "pkcs12"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kVectors / folder)) {
            if (entry.is_regular_file()) paths.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes runs and their failures comparable.
    std::ranges::sort(paths);
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        tally.file = path;
        file(path);
    }
    std::printf("%s", tally.summary().c_str());
    // Some of each kind work: real roots verify themselves, real messages verify, and real PFX
    // files are read to the end. Those that open hold a CA's key, which has no place beside a
    // user's certificate.
    const auto count = [&](Kind kind, const char* outcome) {
        // The brackets create a missing outcome with a count of 0, so the check fails in the usual
        // way instead of throwing. The summary is printed before this, so it shows no such
        // entries.
        return tally.outcomes[static_cast<int>(kind)][outcome];
    };
    // These strings must match, letter for letter, those that certificate(), crl(), pkcs7() and
    // pkcs12() build.
    EXPECT_GT(count(Kind::kCertificate, "decoded, as a chain of one 0"), 0);
    EXPECT_GT(count(Kind::kCrl, "decoded"), 0);
    EXPECT_GT(count(Kind::kPkcs7, "verified"), 0);
    EXPECT_GT(
        count(Kind::kPkcs12,
              "refused with 0x1800002 E_LIB_CtPFX_Invalid_SafeBag_Counts_of_PrivateKey[-60530]"),
        0);
}

}  // namespace
}  // namespace vrpki::test

#endif
