#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "jni/JniCall.h"
#include "support/bytes.h"

namespace vrpki::test {

// The few functions of a virtual machine that the natives use, over an object whose getters and
// callbacks a test sets up. Like -Xcheck:jni, it notes each call that is made while an exception
// is pending; unlike it, it also counts the local references that are left.
class FakeJvm {
public:
    FakeJvm();
    FakeJvm(const FakeJvm&) = delete;
    FakeJvm& operator=(const FakeJvm&) = delete;

    JNIEnv* env() { return &env_; }
    jobject self() { return reinterpret_cast<jobject>(&self_); }

    // An argument of the caller's; it is not counted among the natives' references.
    jbyteArray argument(const Blob& bytes);

    // The object's methods. A getter of arrays gives null for an item without a value.
    std::map<std::string, jint> intGetters;
    std::map<std::string, std::vector<std::optional<Blob>>> arrayGetters;  // "()[B" takes [0]
    std::set<std::string> callbacks;
    std::string throwing;  // the method that throws when it is called

    // What the callbacks received, in order.
    std::vector<std::pair<std::string, Blob>> received;
    std::vector<std::string> misuses;
    bool pending = false;

    size_t liveReferences() const { return locals_.size(); }

private:
    struct Object {
        Blob bytes;
    };

    static FakeJvm& of(JNIEnv* env);
    jobject local(Blob bytes);
    Object& object(jobject reference);
    const std::string* method(jmethodID id) const {
        return reinterpret_cast<const std::string*>(id);
    }
    void use(const char* function);

    JNINativeInterface_ table_{};
    JNIEnv env_{};
    Object self_;
    std::deque<Object> arguments_;
    std::deque<std::string> methods_;
    std::map<jobject, std::unique_ptr<Object>> locals_;
};

}  // namespace vrpki::test
