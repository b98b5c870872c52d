#pragma once

#include <string>

#include "jni/JniCall.h"

namespace vrpki::jni {

// A signing pair, a key-management pair and the CA certificates, as a PFX or a CA hands them out.
struct Credentials {
    InnerBytes signCert, signKey, kmCert, kmKey, caCerts;

    // To "SetSignCert" and "SetSignPri" followed by the source, then to "SetKmCert", "SetKmPri" and
    // "SetCaPubs" with it for what there is of those.
    void handBack(JniCall& call, const std::string& source) const {
        call.handBack(("SetSignCert" + source).c_str(), signCert);
        call.handBack(("SetSignPri" + source).c_str(), signKey);
        call.handBackAny(("SetKmCert" + source).c_str(), kmCert);
        call.handBackAny(("SetKmPri" + source).c_str(), kmKey);
        call.handBackAny(("SetCaPubs" + source).c_str(), caCerts);
    }
};

}  // namespace vrpki::jni
