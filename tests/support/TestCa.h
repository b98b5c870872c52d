#pragma once

#include <cstdlib>
#include <stdexcept>

#include "support/LoopbackServer.h"
#include "support/api.h"

namespace vrpki::test {

// The CA that tests/ca/run has started for this program; see tests/ca/README.md.
class TestCa {
public:
    static constexpr const char* kRefusalText = "요청이 거부되었습니다";

    // Settings and faults, as in "key_size=1024&ip=refusal".
    explicit TestCa(const std::string& profile = "") { configure(profile); }
    void configure(const std::string& profile) { get("configure?" + profile); }

    // What the client has done since the last report.
    std::string report() { return std::string(asText(get("report"))); }

    static uint16_t port() { return static_cast<uint16_t>(std::atoi(setting("PORT"))); }
    static const char* reference() { return setting("REFERENCE"); }
    static const char* authCode() { return setting("AUTH_CODE"); }
    static const char* baseDir() { return setting("DIR"); }

    static Blob get(const std::string& path) {
        std::string url = setting("URL") + ("/" + path);
        BytesOutput body;
        if (VRPK_HPPTDownloadFile(url.data(), lengthOf(url), &body.data, &body.length) != 0) {
            throw std::runtime_error("The test CA does not answer " + url);
        }
        return body.bytes();
    }

private:
    static const char* setting(const std::string& name) {
        const char* value = std::getenv(("VRPKI_TEST_CA_" + name).c_str());
        if (!value) throw std::runtime_error("Start this program with tests/ca/run");
        return value;
    }
};

}  // namespace vrpki::test
