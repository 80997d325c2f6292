#pragma once
// The phone host: the game's host calls go to static methods of the host app's Java classes through JNI.
// Everything happens on the game thread (the host's renderer thread, attached to the VM); a call made
// from any other thread is skipped. Each class and method is looked up once and cached; a missing class
// or method, or a host method that throws, is skipped with one log line and its Java exception cleared.
#include <host/HostBridge.h>

#include <jni.h>

#include <map>
#include <string>
#include <thread>

namespace host {

// The JNI version the library asks of the VM, and reports at load (1.4).
inline constexpr jint kJniVersion = JNI_VERSION_1_4;

class JniHost : public HostBridge {
public:
    JniHost() = default;
    ~JniHost() override = default;   // unbind() frees the references; at process end the VM may be gone
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Makes the calling thread (which `env` belongs to) the game thread. `loader`, a java.lang.ClassLoader,
    // finds the host's classes; null uses FindClass, which sees only the caller's class loader.
    void bind(JNIEnv* env, jobject loader);
    // On the game thread: frees the cached classes and the loader, and forgets the thread.
    void unbind();
    bool isBound() const { return vm_ != nullptr; }
    bool onGameThread() const { return isBound() && std::this_thread::get_id() == gameThread_; }

    // True when the game calls the method and the host's class has it as a static void method.
    bool hasMethod(const std::string& cls, const std::string& method) const override;
    // The static method called with each argument as a Java string.
    void call(const HostCall& c) override;

private:
    struct Method {
        jclass cls = nullptr;       // global reference, owned by classes_
        jmethodID id = nullptr;     // null: the host lacks it
    };
    JNIEnv* gameEnv(const std::string& what) const;
    jclass findClass(JNIEnv* env, const std::string& cls) const;
    const Method& findMethod(JNIEnv* env, const std::string& cls, const std::string& method, size_t stringArgs) const;

    JavaVM* vm_ = nullptr;
    std::thread::id gameThread_;
    jobject loader_ = nullptr;          // global reference
    jmethodID loadClass_ = nullptr;
    mutable std::map<std::string, jclass> classes_;   // by slash name; null: not found
    mutable std::map<std::string, Method> methods_;   // by "class.method/arguments"
};

// Raises java.lang.IllegalStateException in the caller (for an entry point called at the wrong time).
void throwIllegalState(JNIEnv* env, const std::string& message);
// Java strings from UTF-8 (broken sequences become U+FFFD) and back. Null from toJavaString means the VM
// is out of memory, with its exception pending.
jstring toJavaString(JNIEnv* env, const std::string& utf8);
std::string fromJavaString(JNIEnv* env, jstring s);

}  // namespace host
