#include <cpuid.h>

#include "crypto/hashChecks.h"
#include "crypto/montgomeryChecks.h"
#include "emulated/runtime.h"
#include "platform/cpu.h"
#include "signings.h"
#include "text/hex.h"

// Runs the checks of the kernels that need AVX-512 on the emulated processor, as the native tests
// run them on the others: those of kChecks that are this image's, VRPKI_IMAGE. Prints the count of
// comparisons that passed and failed in each, then in all.
using namespace vrpki;
using namespace vrpki::test::montgomeryChecks;
using emulated::print;

namespace {

size_t totalPassed = 0, totalFailed = 0;

// Counts the comparisons of one check, and names the first few that differ. A check that compares
// nothing fails.
class Tally {
public:
    explicit Tally(std::string_view check) : check_(check) {}

    ~Tally() {
        if (passed_ + failed_ == 0) {
            print(check_);
            print(": compared nothing\n");
            failed_ = 1;
        }
        print(check_);
        print(": ");
        print(passed_);
        print(" passed, ");
        print(failed_);
        print(" failed\n");
        totalPassed += passed_;
        totalFailed += failed_;
    }

    bool operator()(std::string_view what, size_t index, const BigNum& actual,
                    const BigNum& expected) {
        return count(what, index, actual == expected);
    }

    bool count(std::string_view what, size_t index, bool passed) {
        if (passed) {
            ++passed_;
        } else if (failed_++ < kNamed) {
            print("  differs: ");
            print(what);
            print(", case ");
            print(index);
            print("\n");
        }
        return passed;
    }

private:
    static constexpr size_t kNamed = 5;

    std::string_view check_;
    size_t passed_ = 0, failed_ = 0;
};

// What the kernels need of CPUID leaf 7: AVX-512 F, DQ, IFMA, BW and VL.
bool reportsAvx512Ifma() {
    constexpr unsigned kNeeded =
        bit_AVX512F | bit_AVX512DQ | bit_AVX512IFMA | bit_AVX512BW | bit_AVX512VL;
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & kNeeded) == kNeeded;
}

const montgomery::Kernel& kernel = montgomery::kIfmaKernel;

void signsThePkcs1Vectors(Tally& tally) {
    for (size_t i = 0; i < std::size(emulated::kSignings); ++i) {
        const emulated::EmbeddedSigning& e = emulated::kSignings[i];
        using test::number;
        const Signing signing = {
            number(e.n),  number(e.e),  number(e.d),    number(e.p),          number(e.q),
            number(e.dP), number(e.dQ), number(e.qInv), number(e.digestInfo), number(e.signature)};
        signs(kernel, i, signing, tally);
    }
}

// Is the start of the digest the one that the hex digits give?
bool isStart(const test::hashChecks::Start& start, std::string_view expected) {
    test::hashChecks::Start bytes;
    return fromSeparatedHex(expected, bytes.data()) == bytes.size() && start == bytes;
}

void sha512Avx512AgreesWithOtherLibraries(Tally& tally) {
    using namespace test::hashChecks;
    constexpr auto compress = Sha512Core::compressAvx512;
    tally.count("the ramps", 0,
                isStart(digestOfAllLengths<MerkleDamgard<Sha512Core, compress>>(), kSha512));
    tally.count("a run of blocks", 0, isStart(sha512OfARun<compress>(), kSha512Run));
    tally.count("runs of every length", 0, isStart(sha512OfRuns<compress>(), kSha512Runs));
}

struct Check {
    std::string_view name;
    int image;
    void (*run)(Tally&);
};

// The search over whole limbs takes about as long as all the other checks, so it has an image of
// its own, which runs beside the other on a second emulated processor.
constexpr Check kChecks[] = {
    {"AgreesWithDivisionAtEveryLength", 0,
     [](Tally& tally) { agreesWithDivisionAtEveryLength(kernel, tally); }},
    {"AgreesAtFullWidthAndOneBitShort", 0,
     [](Tally& tally) { agreesAtFullWidthAndOneBitShort(kernel, tally); }},
    {"AgreesWithThePortableKernel", 0,
     [](Tally& tally) { agreesWithThePortableKernel(kernel, tally); }},
    {"SignsThePkcs1Vectors", 0, signsThePkcs1Vectors},
    {"CarriesThroughRunsOfOnes", 0, [](Tally& tally) { carriesThroughRunsOfOnes(kernel, tally); }},
    {"CarriesThroughWholeLimbsOfOnes", 1,
     [](Tally& tally) { carriesThroughWholeLimbsOfOnes(kernel, tally); }},
    {"TakesZerosAndOnes", 0, [](Tally& tally) { takesZerosAndOnes(kernel, tally); }},
    {"CombinesPrimesOfAnyLengthsInEitherOrder", 0,
     [](Tally& tally) { combinesPrimesOfAnyLengthsInEitherOrder(kernel, tally); }},
    {"Sha512Avx512AgreesWithOtherLibraries", 0, sha512Avx512AgreesWithOtherLibraries},
};

}  // namespace

extern "C" [[noreturn]] void imageMain() {
    emulated::runConstructors();
    if (!reportsAvx512Ifma()) {
        print("the processor does not report AVX-512 IFMA\n");
        emulated::shutDown(false);
    }
    print("the processor reports AVX-512 F, DQ, BW, VL and IFMA\n");
    if (&montgomery::fastestKernel() != &kernel) {
        print("the library does not choose the IFMA kernel\n");
        emulated::shutDown(false);
    }
    for (const Check& check : kChecks) {
        if (check.image != VRPKI_IMAGE) continue;
        Tally tally(check.name);
        check.run(tally);
    }
    print(totalPassed);
    print(" passed, ");
    print(totalFailed);
    print(" failed\n");
    emulated::shutDown(totalPassed > 0 && totalFailed == 0);
}
