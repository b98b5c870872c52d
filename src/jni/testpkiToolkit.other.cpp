// The clock from a time server, and two natives that programs expect to find.

#include <vrpki/convenience/util.h>

#include <array>

#include "asn1/asnObject.h"
#include "asn1/times.h"
#include "jni/JniCall.h"
#include "platform/clock.h"

using namespace vrpki;
using namespace vrpki::jni;

namespace {

// The host's work buffer holds a NUL as well.
constexpr size_t kHostLimit = 49;

constexpr uint32_t kUtc = 0;

// The server's instant whatever the machine's zone, which a local time text would lose in the hour
// that summer time repeats.
int32_t setClockFromUtcText(std::string_view timeText) {
    const auto fields = parseTimeText(timeText);
    if (!fields || !platform::setClock(asnObject::timeGmAnyYear(*fields))) return VRPK_E_UTILITY;
    return 0;
}

}  // namespace

extern "C" {

// The clock takes the server's instant whichever local-time flag is given: a UTC text set as local
// time would put it hours off.
JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_SetTimeFromTimeServer(
    JNIEnv* env, jobject self, jbyteArray host, jint port, jint) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes server = call.copy(host, kHostLimit);
        if (call.stopped()) return kFailed;
        std::array<char, 50> timeText{};
        const int32_t code = VRGetServerTimeFromSrv(timeText.data(), server.text(),
                                                    static_cast<uint32_t>(port), kUtc);
        return code ? code : setClockFromUtcText(timeText.data());
    });
}

// Traces its steps and the bytes of GetSelectCert, if the object has it, and returns 0.
JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_GetSignedData(JNIEnv* env,
                                                                             jobject self) {
    return jniCall(env, self, [&](JniCall& call) {
        const bool present = call.hasMethod("GetSelectCert", "()[B");
        trace("test: 1\n");
        if (!present) return 0;
        trace("test: 2\n");
        const JavaBytes cert = call.getBytes("GetSelectCert");
        trace("test: 3\n");
        trace("test: 4\n");
        if (!cert.present()) return 0;
        trace("test: 5\n");
        trace("test:" + std::string(asText(cert.bytes())) + "\n");
        return 0;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_test1(JNIEnv*, jobject) {
    return 0;
}

}  // extern "C"
