#include "jni/JniCall.h"

#include <vrpki/convenience/text.h>

#include <array>
#include <cstdio>

#include "text/format.h"

namespace vrpki::jni {
namespace {

// A local reference, deleted when it goes, so that no native piles them up.
template <class Reference>
class Local {
public:
    Local(JNIEnv* env, Reference reference) : env_(env), reference_(reference) {}
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    ~Local() {
        if (reference_) env_->DeleteLocalRef(reference_);
    }

    Reference get() const { return reference_; }

private:
    JNIEnv* env_;
    Reference reference_;
};

}  // namespace

JavaBytes JavaBytes::first(size_t limit) const {
    if (bytes_.size() <= limit) return *this;
    return JavaBytes(OctetArray(bytes_.bytes().first(limit)));
}

JniCall::JniCall(JNIEnv* env, jobject self) : env_(env), self_(self) {
    class_ = env_->GetObjectClass(self_);
    if (!class_) stop();
}

JniCall::~JniCall() {
    if (class_) env_->DeleteLocalRef(class_);
}

JavaBytes JniCall::copy(jbyteArray array, size_t limit) {
    return copyArray(array, limit, true);
}

JavaBytes JniCall::copyOptional(jbyteArray array) {
    return copyArray(array, kNoLimit, false);
}

JavaBytes JniCall::copyArray(jbyteArray array, size_t limit, bool required) {
    if (stopped_) return {};
    const jsize length = array ? env_->GetArrayLength(array) : 0;
    if (length <= 0 || static_cast<size_t>(length) > limit) {
        if (required) stop();
        return array ? JavaBytes(OctetArray()) : JavaBytes();
    }
    return JavaBytes(OctetArray::build(static_cast<size_t>(length), [&](MutableBytes bytes) {
        env_->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    }));
}

JavaBytes JniCall::takeArray(jobject result) {
    const Local array(env_, static_cast<jbyteArray>(result));
    if (threw()) return {};
    return copyOptional(array.get());
}

jint JniCall::getInt(const char* getter) {
    const jmethodID id = method(getter, "()I");
    if (!id) return 0;
    const jint value = env_->CallIntMethod(self_, id);
    return threw() ? 0 : value;
}

JavaBytes JniCall::getBytes(const char* getter) {
    const jmethodID id = method(getter, "()[B");
    return id ? takeArray(env_->CallObjectMethod(self_, id)) : JavaBytes();
}

JavaBytes JniCall::getBytes(const char* getter, jint index) {
    const jmethodID id = method(getter, "(I)[B");
    return id ? takeArray(env_->CallObjectMethod(self_, id, index)) : JavaBytes();
}

void JniCall::handBack(const char* callback, Bytes bytes) {
    const jmethodID id = method(callback, "([B)V");
    if (!id) return;
    const auto length = static_cast<jsize>(bytes.size());
    const Local array(env_, env_->NewByteArray(length));
    if (!array.get()) {
        stop();  // with the OutOfMemoryError pending
        return;
    }
    if (length > 0) {
        env_->SetByteArrayRegion(array.get(), 0, length,
                                 reinterpret_cast<const jbyte*>(bytes.data()));
    }
    env_->CallVoidMethod(self_, id, array.get());
    threw();
}

jint JniCall::handBack(const char* callback, Bytes bytes, bool asBase64) {
    if (!asBase64) {
        handBack(callback, bytes);
        return 0;
    }
    InnerText text;
    const int32_t code =
        VREncodeBase64(bytes.data(), static_cast<int32_t>(bytes.size()), &text.data, &text.length);
    if (code == 0) handBack(callback, std::string_view(text.data, text.length));
    return code;
}

bool JniCall::hasMethod(const char* name, const char* signature) {
    if (stopped_) return false;
    if (env_->GetMethodID(class_, name, signature)) return true;
    env_->ExceptionClear();
    return false;
}

jmethodID JniCall::method(const char* name, const char* signature) {
    if (stopped_) return nullptr;
    const jmethodID id = env_->GetMethodID(class_, name, signature);
    if (!id) {
        env_->ExceptionClear();  // the NoSuchMethodError: a missing method is a plain failure
        stop();
    }
    return id;
}

bool JniCall::threw() {
    if (env_->ExceptionCheck()) stop();
    return stopped_;
}

int32_t decodeBase64If(bool decode, JavaBytes& input) {
    if (!decode) return 0;
    InnerBytes decoded;
    const int32_t code =
        VRDecodeBase64(input.text(), input.length(), &decoded.data, &decoded.length);
    input = JavaBytes(code == 0 ? OctetArray(Bytes(decoded.data, decoded.length)) : OctetArray());
    return code;
}

void trace(std::string_view line) {
    // A trace that cannot be written is lost; the native's work goes on.
    (void)std::fwrite(line.data(), 1, line.size(), stdout);
    (void)std::fflush(stdout);
}

void traceLastError(int32_t code) {
    std::array<char, VR_ERROR_TEXT_SIZE> message{};
    std::array<char, VR_ERROR_TEXT_SIZE> detail{};
    VRGetErrorInfo(message.data());
    VRGetDetailErrorInfo(detail.data());
    trace(format("err nRet : %d %s[%s]\n", code, message.data(), detail.data()));
}

}  // namespace vrpki::jni
