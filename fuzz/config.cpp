// Reading configuration files: any file through the reader of sections and keys, and Certinfo.conf
// as the chain verifiers and the bundle maker read it, with the test CA's certificates beside it,
// and with a list of allowed policies. No call here may download: a fuzzed URL could name any
// host, so Alice's certificate, whose policy is the national PKI's, is checked without its CRL.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kAnyFile, kCertinfo, kKinds };

// Where the seeds' Certinfo.conf finds the CA certificates; every fuzzing process writes the same.
constexpr const char* kCaFolder = "/tmp/vrpki-fuzz-ca";

std::string base;

void write(const std::string& path, Bytes content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
}

// Whole or not at all, as another process may be reading it.
void place(const std::string& name, Bytes content) {
    const std::string path = std::string(kCaFolder) + "/" + name;
    write(base + "/" + name, content);
    if (std::rename((base + "/" + name).c_str(), path.c_str()) != 0) std::abort();
}

Tally outcome[kKinds] = {Tally("any file"), Tally("Certinfo.conf")};

}  // namespace

// A base folder of its own for each process, which goes with it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/vrpki-fuzz-config-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    base = folder;
    std::atexit([] { std::filesystem::remove_all(base); });
    mkdir(kCaFolder, 0755);
    place("ca.der", data("pki/ca.der"));
    place("root.der", data("pki/root.der"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    const std::string section = input.text();
    const std::string key = input.text();
    const OctetArray content = input.rest();
    Context context(base.c_str());
    if (kind == kAnyFile) {
        write(base + "/any.conf", content);
        std::vector<char> value(VRPK_CONF_VALUE_SIZE);
        const std::string path = base + "/any.conf";
        outcome[kind](VRPK_GetConfFileInfo(context, path.c_str(), section.c_str(), key.c_str(),
                                           value.data()));
        return 0;
    }
    write(base + "/Certinfo.conf", content);
    const OctetArray& alice = data("pki/alice-sign.der");
    outcome[kind](VRCK_VerifyCertificate(context, alice.bytes().data(),
                                         static_cast<int32_t>(alice.size()), VRCK_MODE_VALIDITY));
    BytesOutput bundle;
    int32_t depth = 0;
    VRPK_GetCaPubsFromHTTPWithCert(context, alice.bytes().data(), lengthOf(alice), &bundle.data,
                                   &bundle.length, &depth);

    // The list of allowed policies, from the key's text, is written to; so is the folder's text.
    std::string policies = key;
    VRVerifyOid(policies.data(), section.c_str());
    policies = key;
    std::string folder = base;
    VRVerifyCertificatesEx(alice.bytes().data(), lengthOf(alice), VRCK_MODE_VALIDITY,
                           policies.data(), static_cast<uint32_t>(policies.size()), folder.data(),
                           static_cast<uint32_t>(folder.size()));
    return 0;
}
