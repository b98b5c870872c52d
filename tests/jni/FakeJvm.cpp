/*
 * Fills a JNI function table with lambdas that work on C++ containers, so that native code can run
 * without Java. A call through the JNIEnv reaches a lambda, which finds its FakeJvm through the
 * table, notes a misuse if an exception is pending, and answers from what the test has set up.
 * References are addresses of stored objects and method ids are addresses of stored names, so the
 * containers must not move their elements. Objects made by local() count as live until
 * DeleteLocalRef; those made by argument() do not.
 */
#include "jni/FakeJvm.h"

#include <cstdarg>
#include <cstring>

namespace vrpki::test {

// The table takes plain function pointers, so the lambdas can capture nothing; the instance
// travels in the reserved0 slot instead.
FakeJvm& FakeJvm::of(JNIEnv* env) {
    return *static_cast<FakeJvm*>(env->functions->reserved0);
}

// The address of the heap object is both the reference and the key. It is taken before the pointer
// is moved, and it holds while the map changes.
jobject FakeJvm::local(Blob bytes) {
    auto owned = std::make_unique<Object>(Object{std::move(bytes)});
    const auto reference = reinterpret_cast<jobject>(owned.get());
    locals_[reference] = std::move(owned);
    return reference;
}

// Arguments are not in the map, so a reference that is not found is taken for the address of an
// Object. It must therefore be a live one.
FakeJvm::Object& FakeJvm::object(jobject reference) {
    const auto found = locals_.find(reference);
    return found != locals_.end() ? *found->second : *reinterpret_cast<Object*>(reference);
}

// A deque that grows at its end leaves its elements in place, so earlier arguments stay valid.
jbyteArray FakeJvm::argument(const Blob& bytes) {
    return reinterpret_cast<jbyteArray>(&arguments_.emplace_back(Object{bytes}));
}

// The call is noted but still carried out, so the native runs on and the test sees the whole list.
void FakeJvm::use(const char* function) {
    if (pending) misuses.push_back(function);
}

FakeJvm::FakeJvm() {
    table_.reserved0 = this;
    table_.GetObjectClass = [](JNIEnv* env, jobject) -> jclass {
        of(env).use("GetObjectClass");
        // The class counts as a local reference too, and the native has to delete it.
        return static_cast<jclass>(of(env).local({}));
    };
    table_.DeleteLocalRef = [](JNIEnv* env, jobject reference) {
        // JNI allows this call while an exception is pending, so use() is left out. The misuse
        // here is deleting what is no live local: an argument, null, or the same reference twice.
        if (of(env).locals_.erase(reference) == 0) of(env).misuses.push_back("DeleteLocalRef");
    };
    table_.GetMethodID = [](JNIEnv* env, jclass, const char* name, const char*) -> jmethodID {
        FakeJvm& jvm = of(env);
        jvm.use("GetMethodID");
        // The signature is not compared; a name in any of the three containers is enough.
        if (!jvm.intGetters.contains(name) && !jvm.arrayGetters.contains(name) &&
            !jvm.callbacks.contains(name)) {
            jvm.pending = true;  // NoSuchMethodError
            return nullptr;
        }
        return reinterpret_cast<jmethodID>(&jvm.methods_.emplace_back(name));
    };
    // Asking about an exception and clearing it are meant for the time when one is pending, so
    // neither is a misuse.
    table_.ExceptionCheck = [](JNIEnv* env) -> jboolean { return of(env).pending; };
    table_.ExceptionClear = [](JNIEnv* env) { of(env).pending = false; };
    table_.CallIntMethodV = [](JNIEnv* env, jobject, jmethodID id, va_list) -> jint {
        FakeJvm& jvm = of(env);
        jvm.use("CallIntMethod");
        jvm.pending = *jvm.method(id) == jvm.throwing;
        return jvm.intGetters[*jvm.method(id)];
    };
    table_.CallObjectMethodV = [](JNIEnv* env, jobject, jmethodID id,
                                  va_list arguments) -> jobject {
        FakeJvm& jvm = of(env);
        jvm.use("CallObjectMethod");
        const std::string& name = *jvm.method(id);
        jvm.pending = name == jvm.throwing;
        const auto& items = jvm.arrayGetters[name];
        // Only the getters whose names end this way are passed an index; for others, va_arg would
        // read an argument that is not there. An item without a value gives null, while an empty
        // Blob gives an array of length 0.
        const size_t index = name.ends_with("ArrayList") ? va_arg(arguments, jint) : 0;
        if (jvm.pending || index >= items.size() || !items[index]) return nullptr;
        return jvm.local(*items[index]);
    };
    table_.CallVoidMethodV = [](JNIEnv* env, jobject, jmethodID id, va_list arguments) {
        FakeJvm& jvm = of(env);
        jvm.use("CallVoidMethod");
        // The bytes are copied now, since the native deletes its array afterwards. The entry is
        // made before the exception is raised, so a callback that throws is listed as well.
        jvm.received.emplace_back(*jvm.method(id), jvm.object(va_arg(arguments, jobject)).bytes);
        jvm.pending = *jvm.method(id) == jvm.throwing;
    };
    table_.NewByteArray = [](JNIEnv* env, jsize length) -> jbyteArray {
        of(env).use("NewByteArray");
        return static_cast<jbyteArray>(of(env).local(Blob(static_cast<size_t>(length))));
    };
    table_.GetArrayLength = [](JNIEnv* env, jarray array) -> jsize {
        of(env).use("GetArrayLength");
        return static_cast<jsize>(of(env).object(array).bytes.size());
    };
    table_.SetByteArrayRegion = [](JNIEnv* env, jbyteArray array, jsize start, jsize length,
                                   const jbyte* bytes) {
        of(env).use("SetByteArrayRegion");
        std::memcpy(of(env).object(array).bytes.data() + start, bytes, static_cast<size_t>(length));
    };
    table_.GetByteArrayRegion = [](JNIEnv* env, jbyteArray array, jsize start, jsize length,
                                   jbyte* bytes) {
        of(env).use("GetByteArrayRegion");
        std::memcpy(bytes, of(env).object(array).bytes.data() + start, static_cast<size_t>(length));
    };
    // The environment points into this very object, as reserved0 does, which is why a FakeJvm
    // cannot be copied.
    env_.functions = &table_;
}

}  // namespace vrpki::test
