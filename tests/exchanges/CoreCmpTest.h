#pragma once

#include <optional>

#include "exchanges/Credentials.h"

namespace vrpki::test {

// The three core functions against the test CA. What a test does not set is as it should be.
class CoreCmpTest : public testing::Test {
protected:
    uint32_t issue(Credentials& outputs, int32_t algorithm = 1) {
        return outputs.fill(VRPK_IssueCertificate, handle(), host, port, reference.c_str(),
                            authCode, password, 0, algorithm);
    }

    uint32_t renew(const Credentials& old, Credentials& outputs, int32_t algorithm = 1) {
        return outputs.fill(VRPK_RenewalCertificate, handle(), host, port, old.signCert.data,
                            old.signCert.length, old.signKey.data, old.signKey.length, password, 0,
                            algorithm);
    }

    uint32_t revoke(const Credentials& held, int32_t reason = 1) {
        return VRPK_RevokeCertificate(context, host, port, held.signCert.data, held.signCert.length,
                                      held.signKey.data, held.signKey.length, held.kmCert.data,
                                      held.kmCert.length, password, 0, reason);
    }

    // With small keys, which are quick to make, unless the profile gives another key_size.
    void configure(const std::string& profile) {
        ca.configure("key_size=1024&" + profile);
        VRPK_PutErrMsg(context, 1, "earlier");
        VRPK_PutDetailErrMsg(context, 0, "");
    }

    // Gives a test the certificates that it starts from.
    void enrol(Credentials& outputs, const std::string& profile = "") {
        configure(profile);
        ASSERT_EQ(issue(outputs), 0u) << ca.report();
        ca.report();
    }

    ApiContext** handle() { return context; }

    TestCa ca;
    Context context{ca.baseDir()};
    const char* host = kLoopback;
    uint32_t port = ca.port();
    std::string reference = ca.reference();
    const char* authCode = ca.authCode();
    const char* password = kPassword;
};

}  // namespace vrpki::test
