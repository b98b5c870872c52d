#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "asn1/OctetArray.h"
#include "asn1/encoding.h"
#include "asn1/values.h"
#include "pki/signatures.h"
#include "support/api.h"

// What the fuzz targets share: the test PKI's files, a way to split one input into several, a core
// context, and counters that show how far inputs get.
namespace vrpki::fuzz {

// A file below tests/data/, read once.
inline const OctetArray& data(const std::string& name) {
    static std::map<std::string, OctetArray> files;
    auto [place, added] = files.try_emplace(name);
    if (added) {
        std::ifstream file(std::string(VRPKI_FUZZ_DATA) + "/" + name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        if (bytes.empty()) {
            std::fprintf(stderr, "missing test file %s\n", name.c_str());
            std::abort();
        }
        place->second = OctetArray(std::string_view(bytes));
    }
    return place->second;
}

// Takes an input apart from the front: a byte, a part with a length of two bytes before it, or the
// rest. What is missing comes out as zero or empty, so that every input means something.
class Input {
public:
    Input(const uint8_t* bytes, size_t size) : rest_(bytes, size) {}

    uint8_t byte() {
        if (rest_.empty()) return 0;
        const uint8_t value = rest_[0];
        rest_ = rest_.subspan(1);
        return value;
    }

    OctetArray part() {
        const size_t high = byte();  // big-endian, read in order
        const size_t length = std::min(high << 8 | byte(), rest_.size());
        const OctetArray value(rest_.first(length));
        rest_ = rest_.subspan(length);
        return value;
    }

    // Its own block, so that a read beyond it is caught.
    OctetArray rest() {
        const OctetArray value(rest_);
        rest_ = {};
        return value;
    }

    std::string text() {
        const OctetArray value = part();
        return std::string(value.text().substr(0, value.text().find('\0')));
    }

private:
    Bytes rest_;
};

using test::BytesOutput;
using test::Context;
using test::TextOutput;

inline uint32_t lengthOf(const OctetArray& bytes) {
    return static_cast<uint32_t>(bytes.size());
}

// Releases an output of the core API; numbers need nothing.
inline void release(uint32_t) {}
inline void release(int32_t) {}
template <class Pointer>
void release(Pointer*& pointer) {
    VRPK_Free(&pointer);
}

// Calls a function of the core API with fresh outputs, and releases what it hands out.
template <class... Outputs>
uint32_t withOutputs(auto function) {
    std::tuple<Outputs...> outputs{};
    const uint32_t code = std::apply([&](auto&... each) { return function(&each...); }, outputs);
    std::apply([](auto&... each) { (release(each), ...); }, outputs);
    return code;
}

// A getter of the loaded certificate, and one of a given certificate.
template <class... Outputs>
uint32_t ask(ApiContext** handle, uint32_t (*getter)(ApiContext**, Outputs*...)) {
    return withOutputs<Outputs...>([&](auto... each) { return getter(handle, each...); });
}
template <class... Outputs>
uint32_t ask(ApiContext** handle,
             uint32_t (*getter)(ApiContext**, const uint8_t*, uint32_t, Outputs*...),
             const OctetArray& der) {
    return withOutputs<Outputs...>(
        [&](auto... each) { return getter(handle, der.bytes().data(), lengthOf(der), each...); });
}

// Counts the inputs by what became of them, such as the code of a call. With VRPKI_FUZZ_COUNTS set
// the counts are printed when the program ends, so that a run over the seeds shows which checks
// the inputs got past. Tallies live on past the destructors of static objects, to be printed.
class Tally {
public:
    explicit Tally(const char* name) : name_(name) { all().push_back(this); }
    void operator()(long outcome) { ++(*counts_)[outcome]; }

private:
    static std::vector<Tally*>& all() {
        static auto* const tallies = new std::vector<Tally*>;
        static const bool printing = std::getenv("VRPKI_FUZZ_COUNTS") && !std::atexit(print);
        (void)printing;
        return *tallies;
    }
    static void print() {
        for (const Tally* tally : all()) {
            for (const auto& [outcome, count] : *tally->counts_) {
                std::fprintf(stderr, "%s: %#lx x %lu\n", tally->name_, outcome, count);
            }
        }
    }

    const char* name_;
    std::map<long, unsigned long>* counts_ = new std::map<long, unsigned long>;
};

// The SHA-256 signature of data under an RSA private key of the test PKI, such as "ca.rsa".
inline OctetArray signWith(const std::string& keyFile, const OctetArray& data,
                           const SignatureHash& hash = hashes::kSha256) {
    return signMessage(CryptoAlgorithmId::kRsa1024, fuzz::data("pki/" + keyFile), hash, data);
}

// Certificate ::= SEQUENCE { tbsCertificate, signatureAlgorithm, signatureValue BIT STRING }, and
// a CertificateList alike, signed afresh over whatever the TBS bytes are.
inline OctetArray signedObject(const OctetArray& tbs, const std::string& keyFile) {
    return encodeSequence({tbs, encodeSequence({encodeOid(oid::kSha256WithRsa), encodeNull()}),
                           encodeBitString(signWith(keyFile, tbs))});
}

}  // namespace vrpki::fuzz
