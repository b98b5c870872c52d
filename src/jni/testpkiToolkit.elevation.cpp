// The elevation component for Java: load it, write files through it, unload it.

#include "jni/ElevationLoader.h"
#include "jni/JniCall.h"

using namespace vrpki;
using namespace vrpki::jni;

extern "C" {

// The component's handle, or 0 when it cannot be had.
JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_UACInstenceInit(JNIEnv* env,
                                                                               jobject self,
                                                                               jbyteArray path) {
    int32_t handle = 0;
    const jint loaded = jniCall(env, self, [&](JniCall& call) {
        const JavaBytes library = call.copy(path);
        return call.stopped() ? kFailed : LoadElevationHelper(library.text(), &handle);
    });
    return loaded == 0 ? handle : 0;
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_UACWriteFile(
    JNIEnv* env, jobject self, jint handle, jbyteArray path, jbyteArray data) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes file = call.copy(path);
        const JavaBytes content = call.copy(data);
        if (call.stopped()) return kFailed;
        return ElevationHelperWriteFile(handle, file.text(), content.data(),
                                        static_cast<int32_t>(content.length()));
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_UACInstenceFinish(JNIEnv*, jobject) {
    return UnloadElevationHelper();
}

}  // extern "C"
