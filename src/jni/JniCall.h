#pragma once

#include <vrpki/export.h>

// The library's own mark exports the natives from the DLL as well as from the shared object.
#define JNIEXPORT VRPKI_VISIBLE
#include <jni.h>

#include <string_view>

#include "asn1/OctetArray.h"
#include "source_vrpk/boundary.h"

namespace vrpki::jni {

inline constexpr jint kFailed = -1;

// A copy of a Java byte array with a NUL after its bytes, so that a text reads as one. It is wiped
// when it goes, for it may hold a password or a key. An array that is null or empty gives none.
class JavaBytes {
public:
    JavaBytes() = default;
    explicit JavaBytes(OctetArray bytes) : bytes_(std::move(bytes)), null_(false) {}

    bool present() const { return !bytes_.empty(); }
    bool null() const { return null_; }  // rather than empty
    Bytes bytes() const { return bytes_.bytes(); }
    const uint8_t* data() const { return present() ? bytes_.bytes().data() : nullptr; }
    const char* text() const { return reinterpret_cast<const char*>(data()); }
    uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }

    // The first bytes, at most `limit` of them.
    JavaBytes first(size_t limit) const;

private:
    OctetArray bytes_;
    bool null_ = true;
};

// One call of a native method on a Java object, whose getters and callbacks it finds by name.
//
// The first step that cannot be done stops the call, and every later step then does nothing: an
// absent input, a method that the object lacks, or an exception that a getter or callback threw,
// which stays pending for the Java caller. A stopped call returns kFailed. Nothing that the call
// takes from the virtual machine outlives it.
class JniCall {
public:
    JniCall(JNIEnv* env, jobject self);
    JniCall(const JniCall&) = delete;
    JniCall& operator=(const JniCall&) = delete;
    ~JniCall();

    static constexpr size_t kNoLimit = SIZE_MAX;

    // A required array; one that holds more than `limit` bytes stops the call as well.
    JavaBytes copy(jbyteArray array, size_t limit = kNoLimit);

    // An array that may be absent.
    JavaBytes copyOptional(jbyteArray array);

    // Whether the object has the method; its absence does not stop the call.
    bool hasMethod(const char* name, const char* signature);

    // Getters "()I", "()[B" and "(I)[B". An array that the getter does not give is absent.
    jint getInt(const char* getter);
    JavaBytes getBytes(const char* getter);
    JavaBytes getBytes(const char* getter, jint index);

    // A callback "([B)V" receives a new array of the bytes.
    void handBack(const char* callback, Bytes bytes);
    void handBack(const char* callback, const InnerBytes& output) {
        handBack(callback, {output.data, output.length});
    }
    void handBack(const char* callback, std::string_view text) {
        handBack(callback, asBytes(text));
    }

    // The same, after VREncodeBase64 when asked; its failure is the result.
    [[nodiscard]] jint handBack(const char* callback, Bytes bytes, bool asBase64);
    [[nodiscard]] jint handBack(const char* callback, const InnerBytes& output, bool asBase64) {
        return handBack(callback, {output.data, output.length}, asBase64);
    }

    // Only when there are bytes.
    void handBackAny(const char* callback, const InnerBytes& output) {
        if (output.length > 0) handBack(callback, output);
    }

    bool stopped() const { return stopped_; }
    jint result(jint code) const { return stopped_ ? kFailed : code; }

    JNIEnv* env() const { return env_; }

private:
    jmethodID method(const char* name, const char* signature);
    JavaBytes copyArray(jbyteArray array, size_t limit, bool required);
    JavaBytes takeArray(jobject result);
    void stop() { stopped_ = true; }
    bool threw();

    JNIEnv* env_;
    jobject self_;
    jclass class_ = nullptr;
    bool stopped_ = false;
};

// The frame of every native. The body is `(JniCall&)` and returns the convenience code; no C++
// exception leaves it.
template <class Body>
jint jniCall(JNIEnv* env, jobject self, Body body) {
    JniCall call(env, self);
    return guarded([&] { return call.result(call.stopped() ? kFailed : body(call)); },
                   [&] { return call.result(VRPK_E_MEMORY); });
}

// With `decode`, the input gives way to its Base64 decoding. The result is that of VRDecodeBase64.
int32_t decodeBase64If(bool decode, JavaBytes& input);

// 1 asks a native to take or give Base64 text; any other value, bytes.
inline bool isBase64(jint form) {
    return form == 1;
}

// A line of trace on standard output.
void trace(std::string_view line);

// The same with the code, the message and the detail of the last error.
void traceLastError(int32_t code);

}  // namespace vrpki::jni
