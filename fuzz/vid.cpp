// Matching a virtual ID. Either the fuzzed bytes are a whole subjectAltName or VID, matched with
// Alice's identity number and R, or they are an identity number, R and a real name, of which a
// VID is computed with the hash that the input chooses: so the comparison matches, unless R is
// empty, and what follows it runs on fuzzed names and numbers.
#include "fuzz.h"
#include "pki/ctVID.h"
#include "pki/identity.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kWholeSubjectAltName, kWholeVid, kComputed, kKinds };

constexpr oid::Text kIdentifyData = "1.2.410.200004.10.1.1";
constexpr oid::Text kVirtualIdInfo = "1.2.410.200004.10.1.1.1";

// Those of virtual IDs.
constexpr SignatureHash kHashes[] = {hashes::kMd5, hashes::kSha1, hashes::kSha256};

// GeneralNames { otherName [0] { npkiIdentifyData, [0] EXPLICIT identityData {
//     realName, userInfo SEQUENCE { SEQUENCE { vid identifier, VID } } } } }
OctetArray subjectAltName(const OctetArray& realName, const OctetArray& vid) {
    const OctetArray info = encodeSequence({encodeSequence({encodeOid(kVirtualIdInfo), vid})});
    const OctetArray identity = encodeSequence({encodeElement(der::kUtf8String, realName), info});
    return encodeSequence(
        {implicitTag(0, encodeSequence({encodeOid(kIdentifyData), explicitTag(0, identity)}))});
}

Tally matched[kKinds] = {Tally("whole subjectAltName"), Tally("whole VID"), Tally("computed VID")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    std::string number = "9001012345678";
    OctetArray random(
        std::string_view("\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9"
                         "\xaa\xab\xac\xad\xae\xaf\xb0\xb1\xb2\xb3"));
    OctetArray san;
    if (kind == kComputed) {
        const SignatureHash& hash = kHashes[input.byte() % std::size(kHashes)];
        number = input.text();
        random = input.part();
        VID vid;
        vid.setHashAlgorithm(hash.digestOid);
        vid.setVirtualID(computeVirtualId(hash.id, number, random));
        san = subjectAltName(input.rest(), vid.encode());
    } else {
        san = input.rest();
    }

    bool vidMatched = false;
    if (kind == kWholeVid) {
        matched[kind](ctVID::verifyVid(san, number, random, vidMatched));
        return 0;
    }
    Context context;
    uint8_t sanMatched = 0;
    const uint32_t code =
        VRPK_VerifyRandomVid(context, number.c_str(), random.bytes().data(), lengthOf(random),
                             san.bytes().data(), lengthOf(san), &sanMatched);
    matched[kind](code == VRPK_OK ? sanMatched : code);
    return 0;
}
