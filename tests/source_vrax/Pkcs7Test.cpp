/*
 * Runs the PKCS#7 calls for signing with attached or detached content, adding a signature,
 * verifying, enveloping and checking files against a token list. A small adapter, call, expands
 * buffers and outputs into the pointers and lengths that the C functions take. With it the fixture
 * reduces every signing call to a function of data and output, kept in lists whose order several
 * tests rely on by index. These functions read the fixture's certificate, key, path and folder
 * when they run, so a test changes what they sign with by changing those members.
 */
#include <functional>

#include "support/Draft.h"
#include "support/UserFolder.h"
#include "support/api.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Calls a function with each Blob as its pointer and length, and each output as its two addresses.
auto spread(const Blob& input) {
    return std::tuple(input.data(), lengthOf(input));
}

auto spread(BytesOutput* output) {
    return std::tuple(&output->data, &output->length);
}

// Takes whatever the two overloads above do not match exactly: numbers, strings, records and
// nullptr pass through unchanged.
auto spread(auto value) {
    return std::tuple(value);
}

// Each argument becomes a small tuple, the tuples are joined and the result is applied as the
// argument list. The arguments are held by reference, so the pointers into them stay valid until
// the function returns.
int32_t call(auto function, const auto&... arguments) {
    return std::apply(function, std::tuple_cat(spread(arguments)...));
}

// An output that still holds the result of an earlier call.
struct UsedOutput : BytesOutput {
    UsedOutput() {
        EXPECT_EQ(call(VREncEnvelopedDataWithCert, pkiFile("bob-km.der"), blob("x"), get()), 0);
    }
    // Passing a UsedOutput* to call would select the generic spread, since the overload for
    // outputs needs a conversion to the base. This returns the base pointer, so the two addresses
    // are passed.
    BytesOutput* get() { return this; }
};

class Pkcs7 : public testing::Test {
protected:
    // One member of the signing family, all but its data and its output filled in.
    using Signer = std::function<int32_t(const Blob& data, BytesOutput*)>;

    Signer fromFolder(auto function) {
        return [=, this](const Blob& data, BytesOutput* out) {
            return call(function, &folder.info, data, out);
        };
    }

    // The two Blobs are captured by reference: signers already built follow a later change to cert
    // or key. They must therefore be fixture members or otherwise outlive the signer. The trailing
    // arguments are copied.
    Signer given(auto function, const Blob& first, const Blob& second, auto... last) {
        return [=, &first, &second](const Blob& data, BytesOutput* out) {
            return call(function, first, second, data, out, last...);
        };
    }

    Signer withKey(auto function, auto... last) { return given(function, key, cert, last...); }

    // In each family the member for a folder comes first, and those with a hash option last.
    std::vector<Signer> attaching(int32_t hash = 1) {
        return {fromFolder(VRGetSignedData),
                withKey(VRGetSignedDataWithCert),
                withKey(VRGetSignedDataWithCertConfPath, path, 4u),
                withKey(VRGetSignedDataWithCertEx, hash),
                withKey(VRGetSignedDataWithCertConfPathEx, path, 4u, hash),
                given(VRGetSignedDataWithCertSTEx, cert, signature, hash)};
    }

    std::vector<Signer> detaching(int32_t hash = 1) {
        return {fromFolder(VRGetSignedDataNoContent),
                withKey(VRGetSignedDataNoContentWithCert),
                withKey(VRGetSignedDataNoContentWithCertConfPath, path, 4u),
                withKey(VRGetSignedDataNoContentWithCertEx, hash),
                withKey(VRGetSignedDataNoContentWithCertConfPathEx, path, 4u, hash),
                given(VRGetSignedDataNoContentWithCertSTEx, cert, signature, hash)};
    }

    // This family has no member that takes a ready-made signature, so all its entries sign with a
    // key.
    std::vector<Signer> adding(int32_t hash = 1) {
        return {fromFolder(VRGetAddSignedData), withKey(VRGetAddSignedDataWithCert),
                withKey(VRGetAddSignedDataWithCertConfPath, path, 4u),
                withKey(VRGetAddSignedDataWithCertEx, hash),
                withKey(VRGetAddSignedDataWithCertConfPathEx, path, 4u, hash)};
    }

    static Blob madeBy(const Signer& signer, const Blob& data) {
        BytesOutput out;
        EXPECT_EQ(signer(data, &out), 0) << LastError().detail;
        return out.bytes();
    }

    UserFolder folder;
    Blob cert = pkiFile("alice-sign.der");
    Blob key = pkiFile("alice-sign.p8");
    const Blob content = pkcs7Content();
    const Blob message = pkcs7File("alice.p7s");
    // Cut out of the expected message itself, so the members that wrap an existing signature can
    // be held to the same bytes as those that sign.
    const Blob signature = contentAt(message, kFirstSignature);
    // The ConfPath members get this array with length 4 and cut "confXYZ" to "conf" in place.
    char path[16] = "confXYZ";
};

TEST_F(Pkcs7, EveryMemberSignsAsItsFamilyDoes) {
    for (const Signer& signer : attaching()) EXPECT_EQ(madeBy(signer, content), message);
    for (const Signer& signer : detaching()) {
        EXPECT_EQ(madeBy(signer, content), withoutContent(message));
    }
    // The slash appends an index to a path into the message; it is not a division. Alice signs her
    // own finished message again, so the result holds her signer entry twice and her certificate
    // twice.
    const Blob twice = repeated(repeated(message, kFirstSigner, 2), kCertificates / 0, 2);
    for (const Signer& signer : adding()) EXPECT_EQ(madeBy(signer, message), twice);
    EXPECT_STREQ(path, "conf");
}

// Every verifier would refuse a signature that the certificate's key does not open. In the folder,
// signCert.der has been renewed, or replaced by another's, beside the old signPri.key, or
// signPri.key by the key-management key.
TEST_F(Pkcs7, EveryMemberSignsWithTheCertificatesOwnKeyAlone) {
    const auto keyed = [](std::vector<Signer> members) {
        members.pop_back();  // which wraps a signature made elsewhere
        return members;
    };
    // Built once, before the loop: the signers refer to cert, key and the folder, so they pick up
    // each pair set below.
    const std::pair<std::vector<Signer>, Blob> families[] = {
        {keyed(attaching()), content}, {keyed(detaching()), content}, {adding(), message}};
    for (const auto& [what, certificate, pair, matches] : signingPairs()) {
        SCOPED_TRACE(what);
        cert = certificate;
        key = pkiFile(pair + ".p8");
        // The folder members read their pair from files, so the files have to change together with
        // cert and key. The folder gets the .key form and the other members the .p8 form of the
        // same key.
        folder.write("alice/signCert.der", certificate);
        folder.write("alice/signPri.key", pkiFile(pair + ".key"));
        for (const auto& [members, data] : families) {
            for (const Signer& signer : members) {
                BytesOutput out;
                EXPECT_EQ(signer(data, &out), matches ? 0 : VRPK_E_KEY_NOT_OF_CERTIFICATE);
                EXPECT_EQ(out.data == nullptr, !matches);
                if (matches) continue;
                const LastError error;
                EXPECT_EQ(error.message, "인증서의 개인키가 아닙니다."_cp949);
                EXPECT_THAT(withoutLines(error.detail), EndsWith("([VRAX_Pkcs7])"));
            }
        }
    }
}

TEST_F(Pkcs7, TheHashOptionDecidesForACertificateOfAnUnknownAlgorithm) {
    // The bytes encode an algorithm with the identifier 1.2.3, which names no hash, so the
    // certificate cannot settle the choice.
    cert = Draft(cert).setSignatureAlgorithm(unhex("3004 0602 2a03")).withOldSignature();
    const Blob sha1 = unhex("2b0e03021a"), sha256 = unhex("608648016503040201");
    for (const int32_t option : {-5, 1, 2, 100}) {
        const std::pair<std::vector<Signer>, Blob> families[] = {
            {attaching(option), content}, {detaching(option), content}, {adding(option), message}};
        for (const auto& [members, data] : families) {
            // Starts at 1 because member 0 signs with the folder's certificate, which this test
            // leaves unchanged.
            for (size_t i = 1; i < members.size(); ++i) {
                // The adding family puts its signer after the one already present, so the last
                // entry is the new one.
                const Blob signer =
                    elementsOf(elementAt(madeBy(members[i], data), kSignerInfos)).back();
                // Path {2, 0} leads to the identifier in the signer's digest algorithm. Members
                // from index 3 on take the option, so with option 2 member 3 gives SHA-256 while
                // member 2, which has no option, gives SHA-1.
                EXPECT_EQ(contentAt(signer, {2, 0}), i >= 3 && option > 1 ? sha256 : sha1);
            }
        }
    }
}

TEST_F(Pkcs7, AFailedSignerReleasesTheOutputExceptForMissingInput) {
    // The content is not a certificate. It goes into the folder as well, so that every member
    // fails on the same cause.
    cert = content;
    folder.write("alice/signCert.der", content);
    int kept = 0;
    for (const auto& family : {attaching(), detaching(), adding()}) {
        for (const Signer& signer : family) {
            UsedOutput out;
            EXPECT_EQ(signer({}, &out), -1);
            EXPECT_EQ(LastError().message, kInvalidInputMessage);
            EXPECT_NE(out.data, nullptr);

            // A signed message is used as data because the adding family needs one, while the
            // other families accept any bytes.
            EXPECT_EQ(signer(message, &out), 0x1600004);
            EXPECT_THAT(withoutLines(LastError().detail), EndsWith("([VRAX_Pkcs7])"));
            // Counts the outputs that survive this failure. The first member brings the count to
            // 1, and the check inside the loop then fails at once if any later member keeps its
            // output too.
            kept += out.data != nullptr;
            EXPECT_EQ(kept, 1);  // by the very first, VRGetSignedData
        }
    }
}

TEST_F(Pkcs7, TheFolderRecordIsCheckedBeforeItsFilesAreRead) {
    BytesOutput out;
    EXPECT_EQ(call(VRGetSignedData, nullptr, content, &out), -1);
    // The list of member pointers compiles only while the three fields have the same array type.
    for (const auto field :
         {&NpkiUserInfo::szBasePath, &NpkiUserInfo::szUserDir, &NpkiUserInfo::szPassword}) {
        // Zeros make the field an empty string; 'x' throughout leaves it without a terminator.
        // Each must be refused with the input code.
        for (const char filler : {'\0', 'x'}) {
            NpkiUserInfo info = folder.info;
            std::ranges::fill(info.*field, filler);
            EXPECT_EQ(call(VRGetSignedData, &info, content, &out), -1);
            EXPECT_EQ(call(VRDecEnvelopedData, &info, message, &out), -1);
        }
    }

    // The password stays wrong from here on. The missing files below must therefore be reported
    // before the password is tried.
    folder.info.szPassword[0] ^= 1;
    EXPECT_EQ(call(VRGetSignedData, &folder.info, content, &out), 0x1700002);
    EXPECT_EQ(call(VRDecEnvelopedData, &folder.info, message, &out), 0x1700002);

    // With no folder "mlice", each call names the first file it asks for: the certificate when
    // signing, the private key when opening an envelope.
    folder.info.szUserDir[0] = 'm';
    EXPECT_EQ(call(VRGetSignedData, &folder.info, content, &out), 145);
    EXPECT_THAT(LastError().message, HasSubstr(folder.path("mlice/signCert.der")));
    EXPECT_EQ(call(VRDecEnvelopedData, &folder.info, message, &out), 145);
    EXPECT_THAT(LastError().message, HasSubstr(folder.path("mlice/kmPri.key")));

    folder.info.szUserDir[0] = 'a';
    // Removes the file that each call reads second, which fixes the rest of the reading order.
    for (const char* file : {"alice/signPri.key", "alice/kmCert.der"}) {
        std::remove(folder.path(file).c_str());
    }
    EXPECT_EQ(call(VRGetSignedData, &folder.info, content, &out), 145);
    EXPECT_THAT(LastError().message, HasSubstr(folder.path("alice/signPri.key")));
    EXPECT_EQ(call(VRDecEnvelopedData, &folder.info, message, &out), 145);
    EXPECT_THAT(LastError().message, HasSubstr(folder.path("alice/kmCert.der")));
}

TEST_F(Pkcs7, VerifyingGivesTheSignersCertificateNotAVictimsPutBeforeIt) {
    const Blob victim = pkiFile("bob-sign.der");
    // Bob's certificate goes in front of the signer's, so a call that simply returned the first
    // certificate would hand out Bob's.
    const Blob attached = replaced(message, kCertificates / 0, {victim, cert});
    const Blob detached = withoutContent(attached);
    BytesOutput contents[2], certs[4];
    EXPECT_EQ(call(VRVerifySignedData, attached, &contents[0], &certs[0]), 0);
    // Since call holds its arguments by const reference, the bare array would arrive as a const
    // char*; &path[0] keeps it writable. Length 0 cuts the path to an empty string.
    EXPECT_EQ(call(VRVerifySignedDataConf, attached, &contents[1], &certs[1], &path[0], 0u), 0);
    EXPECT_EQ(call(VRVerifySignedDataNoContent, detached, content, &certs[2]), 0);
    // A null path is accepted even with a nonzero length.
    EXPECT_EQ(call(VRVerifySignedDataNoContentConf, detached, content, &certs[3], nullptr, 9u), 0);
    for (const BytesOutput& out : contents) EXPECT_EQ(out.bytes(), content);
    for (const BytesOutput& out : certs) EXPECT_EQ(out.bytes(), cert);
    EXPECT_STREQ(path, "");
}

// The core keeps the signer's certificate first, and the others in the order of the message.
TEST_F(Pkcs7, IndexedVerifyingFollowsTheCoresOrderAndCounts) {
    const Blob three =
        replaced(message, kCertificates / 0, {pkiFile("ca.der"), cert, pkiFile("root.der")});
    const std::vector<Blob> certs = {cert, pkiFile("ca.der"), pkiFile("root.der")};
    // Index 9 lies past the three certificates and yields the last one, as std::min(9, 2) expects
    // below.
    for (const int32_t index : {0, 1, 9}) {
        BytesOutput data[2], found[2];
        EXPECT_EQ(call(VRMultiVerifySignedData, three, &data[0], &found[0], index), 0);
        EXPECT_EQ(
            call(VRMultiVerifySignedDataConf, three, &data[1], &found[1], index, &path[0], 4u), 0);
        for (const BytesOutput& out : data) EXPECT_EQ(out.bytes(), content);
        for (const BytesOutput& out : found) EXPECT_EQ(out.bytes(), certs[std::min(index, 2)]);
    }
    EXPECT_EQ(VRGetSignerCnt(), 3u);

    BytesOutput data, found;
    // Neither a plain verification nor a failed indexed one may change the count, which stays at
    // that of the last successful indexed call. The failure must also clear the outputs that the
    // plain verification filled.
    EXPECT_EQ(call(VRVerifySignedData, message, &data, &found), 0);
    EXPECT_EQ(call(VRMultiVerifySignedData, withChangedContent(message), &data, &found, 0),
              0x160eb90);
    EXPECT_EQ(VRGetSignerCnt(), 3u);
    EXPECT_TRUE(!data.data && !found.data);
}

TEST_F(Pkcs7, AFailedVerificationLeavesNoOutput) {
    BytesOutput data;
    UsedOutput found;
    // Missing input is refused before the output is touched; a real mismatch, tested next,
    // releases it.
    EXPECT_EQ(call(VRVerifySignedDataNoContent, message, Blob(), found.get()), -1);
    EXPECT_EQ(call(VRVerifySignedData, Blob(), &data, found.get()), -1);
    EXPECT_NE(found.data, nullptr);
    EXPECT_EQ(call(VRVerifySignedDataNoContent, message, blob("other"), found.get()), 0x160eb90);
    EXPECT_THAT(withoutLines(LastError().detail), EndsWith("[ -60329 ]([VRPkcs7])([VRAX_Pkcs7])"));
    EXPECT_EQ(found.data, nullptr);

    // A negative index is refused, whereas one that is too large falls back to the last
    // certificate.
    EXPECT_EQ(call(VRMultiVerifySignedData, message, &data, found.get(), -1), -1);
    EXPECT_EQ(data.data, nullptr);
}

TEST_F(Pkcs7, EnvelopesOpenFromTheFolderOrWithAGivenKey) {
    const Blob kmCert = pkiFile("alice-km.der"), kmKey = pkiFile("alice-km.p8");
    BytesOutput envelope, first, second;
    ASSERT_EQ(call(VREncEnvelopedDataWithCert, kmCert, content, &envelope), 0);
    EXPECT_EQ(call(VRDecEnvelopedData, &folder.info, envelope.bytes(), &first), 0);
    EXPECT_EQ(call(VRDecEnvelopedDataWithCert, kmKey, kmCert, envelope.bytes(), &second), 0);
    EXPECT_EQ(first.bytes(), content);
    EXPECT_EQ(second.bytes(), content);

    // Each of these three failures is given an output that an earlier call filled, so the null
    // checks at the end show that all were released.
    EXPECT_EQ(call(VRDecEnvelopedDataWithCert, key, cert, envelope.bytes(), &second), 0x1400008);
    EXPECT_EQ(call(VRDecEnvelopedData, &folder.info, message, &first), 0x1600007);
    EXPECT_EQ(call(VREncEnvelopedDataWithCert, content, content, &envelope), 0x1600005);
    EXPECT_TRUE(!first.data && !second.data && !envelope.data);
}

// Whatever the key block holds, both give one answer for one envelope, the core's: under the 256
// last bytes of an IV, one block of content opens at least once, and each time alike.
TEST_F(Pkcs7, AnEnvelopeGivesTheSameAnswerFromTheFolderOrWithAGivenKey) {
    const Blob kmCert = pkiFile("alice-km.der"), kmKey = pkiFile("alice-km.p8");
    const Blob asked = withKeyBlock(pkcs7File("seed.p7m"), "lead-not-zero");
    int opening = 0;
    for (int last = 0; last < 256; ++last) {
        // In CBC mode the IV is XORed into the first block after decryption, so 256 values for its
        // last byte run the last plaintext byte through every value. One of them is 01, which is
        // valid padding of one byte.
        const Blob probe = withFirstBlockUnderIv(asked, static_cast<uint8_t>(last));
        BytesOutput given, fromFolder;
        const int32_t code = call(VRDecEnvelopedDataWithCert, kmKey, kmCert, probe, &given);
        EXPECT_EQ(call(VRDecEnvelopedData, &folder.info, probe, &fromFolder), code) << last;
        EXPECT_EQ(given.bytes(), fromFolder.bytes()) << last;
        opening += code == 0;
    }
    // Without at least one success, the comparisons above could have been met by failures alone.
    EXPECT_GE(opening, 1);
}

TEST_F(Pkcs7, EnvelopingForANameFindsNoCertificate) {
    UsedOutput out;
    const auto envelopeFor = [&](const char* dn) {
        return call(VREncEnvelopedData, dn, nullptr, content, out.get());
    };
    // The three names end in different codes, and the closing check shows that none of the
    // refusals releases the output.
    EXPECT_EQ(envelopeFor("cn=Alice,o=CA1,c=KR"), 6);
    EXPECT_EQ(envelopeFor("cn=Alice,o=Unknown,c=KR"), -1);
    EXPECT_EQ(LastError().message, kInvalidParameterMessage);
    EXPECT_EQ(envelopeFor(nullptr), -1);
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
    EXPECT_NE(out.data, nullptr);
}

TEST_F(Pkcs7, ChecksFilesAgainstATokenList) {
    const Blob list = pkcs7File("alice.tokens");
    const std::string first = nativePath(testsPath("data/pkcs7/content.txt"));
    // The names go in as one comma-separated string of native paths.
    const std::string both = first + "," + nativePath(testsPath("data/pkcs7/terms.txt"));
    EXPECT_EQ(call(VRVerifyTokenNamesST, cert, list, both.c_str()), 0);
    // Naming only the first of the two files must fail, so a partial match with the token list is
    // not enough.
    EXPECT_EQ(call(VRVerifyTokenNamesST, cert, list, first.c_str()), 0x3000016);
    EXPECT_EQ(withoutLines(LastError().detail), "([VRAX_Pkcs7])");
    EXPECT_EQ(call(VRVerifyTokenNamesST, cert, list, nullptr), -1);
}

}  // namespace
}  // namespace vrpki::test
