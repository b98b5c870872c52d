#pragma once

#include <sstream>
#include <tuple>

#include "support/api.h"

// Calls any certificate getter and gives what came of it as one text, so that a case is one line:
// the outputs joined by "; ", bytes in hex and a null pointer as NULL, or the failure.
namespace vrpki::test {

namespace detail {

class Transcript {
public:
    void add(char*& text) {
        append(text ? text : "NULL");
        VRPK_Free(&text);
    }

    void add(uint8_t*& bytes) { bytes_ = &bytes; }

    // A number, or the length of the bytes before it.
    void add(uint32_t number) {
        if (!bytes_) return append(std::to_string(number));
        EXPECT_EQ(*bytes_ ? (*bytes_)[number] : number, 0u);
        append(*bytes_ ? hex({*bytes_, number}) : "NULL");
        VRPK_Free(std::exchange(bytes_, nullptr));
    }

    std::string text() const { return text_.substr(2); }

private:
    void append(const std::string& output) { text_ += "; " + output; }

    std::string text_;
    uint8_t** bytes_ = nullptr;
};

template <class... Outputs, class Call>
std::string transcribe(Context& context, Call call) {
    std::tuple<Outputs...> outputs{};
    const uint32_t code = std::apply([&](auto&... each) { return call(&each...); }, outputs);
    if (code != VRPK_OK) {
        EXPECT_EQ(outputs, std::tuple<Outputs...>{}) << "a failed call handed something out";
        return (std::ostringstream() << std::hex << code << ": " << context.message()).str();
    }
    Transcript transcript;
    std::apply([&](auto&... each) { (transcript.add(each), ...); }, outputs);
    return transcript.text();
}

}  // namespace detail

template <class... Outputs>
std::string ask(Context& context, uint32_t (*getter)(ApiContext**, Outputs*...)) {
    return detail::transcribe<Outputs...>(context,
                                          [&](auto... each) { return getter(context, each...); });
}

// A getter of the loaded certificate.
template <class... Outputs>
std::string ask(uint32_t (*getter)(ApiContext**, Outputs*...), const Blob& cert) {
    Context context;
    VRPK_SetCertificateFromBuf(context, cert.data(), lengthOf(cert));
    return ask(context, getter);
}

// A getter of a given certificate.
template <class... Outputs>
std::string ask(uint32_t (*getter)(ApiContext**, const uint8_t*, uint32_t, Outputs*...),
                Bytes cert) {
    Context context;
    return detail::transcribe<Outputs...>(context, [&](auto... each) {
        return getter(context, cert.data(), lengthOf(cert), each...);
    });
}

// Twins, which must agree.
std::string ask(auto* getter, auto* twin, const Blob& cert) {
    std::string answer = ask(getter, cert);
    EXPECT_EQ(ask(twin, cert), answer);
    return answer;
}

inline constexpr const char* kUndecodable = "1100003: ASN.1 Decoding Fail.";

}  // namespace vrpki::test
