/*
 * Carries host calls from the game to static void Java methods that take strings, through JNI.
 * Binding stores the VM, the calling thread and optionally a class loader; later calls first ask
 * gameEnv for an environment, which they get only when bound, on that thread and attached to the
 * VM. Looked-up classes and methods stay in classes_ and methods_, failures included, until
 * unbinding empties both maps. The free functions at the end convert between UTF-8 and Java's
 * UTF-16 strings and raise a Java exception.
 */
#include "host/JniHost.h"

#include <engine/log.h>
#include <engine/utf8.h>

#include <vector>

namespace host {

namespace {
// "com/tovrenta/marbleglen/Marbleglen" is "com.tovrenta.marbleglen.Marbleglen" to a class loader.
std::string binaryName(std::string cls) {
    for (char& ch : cls)
        if (ch == '/') ch = '.';
    return cls;
}

// Builds the JNI descriptor of a void method taking that many strings: 0 gives "()V", 1 gives
// "(Ljava/lang/String;)V".
std::string signature(size_t stringArgs) {
    std::string sig = "(";
    for (size_t i = 0; i < stringArgs; ++i) sig += "Ljava/lang/String;";
    return sig + ")V";
}

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

// Call it on the thread that will make the host calls, since that thread is recorded as the game
// thread. Without a loader, or when loadClass cannot be looked up, loader_ stays null and
// findClass falls back to FindClass.
void JniHost::bind(JNIEnv* env, jobject loader) {
    if (isBound()) unbind();
    env->GetJavaVM(&vm_);
    gameThread_ = std::this_thread::get_id();
    if (!loader) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!loaderClass) {
        clearException(env);
        return;
    }
    loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (clearException(env) || !loadClass_) return;
    // A local reference would die when the native call returns to Java; this one lasts until
    // unbind deletes it.
    loader_ = env->NewGlobalRef(loader);
}

void JniHost::unbind() {
    if (!isBound()) return;
    // The references go before the fields are reset, because gameEnv needs vm_ to reach the
    // environment.
    if (JNIEnv* env = gameEnv("unbind")) {
        for (auto& [name, cls] : classes_)
            if (cls) env->DeleteGlobalRef(cls);
        if (loader_) env->DeleteGlobalRef(loader_);
    }
    classes_.clear();
    methods_.clear();
    loader_ = nullptr;
    loadClass_ = nullptr;
    vm_ = nullptr;
    gameThread_ = {};
}

JNIEnv* JniHost::gameEnv(const std::string& what) const {
    if (!isBound()) return nullptr;
    if (!onGameThread()) {
        // The engine and the host's views live on the game thread; from anywhere else the call is dropped.
        eng::logOnce("jni-thread:" + what, "host: " + what + " called outside the game thread; skipped");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // GetEnv reports an existing attachment but does not attach the thread.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        eng::logOnce("jni-env", "host: the game thread is not attached to the Java VM; host calls are skipped");
        return nullptr;
    }
    return env;
}

// The returned class is owned by classes_, so callers must not delete it; null means the class was
// not found.
jclass JniHost::findClass(JNIEnv* env, const std::string& cls) const {
    if (auto it = classes_.find(cls); it != classes_.end()) return it->second;
    jobject local = nullptr;
    // The loader wants dots where FindClass wants slashes, so only this path converts the name. If
    // the string cannot be made, no lookup runs and the class counts as missing.
    jstring name = loader_ ? toJavaString(env, binaryName(cls)) : nullptr;
    if (name) local = env->CallObjectMethod(loader_, loadClass_, name);
    else if (!loader_) local = env->FindClass(cls.c_str());
    // clearException stands first so that a pending exception is cleared even when local is null;
    // the JNI calls that follow need that.
    const bool missing = clearException(env) || !local;   // ClassNotFoundException, NoClassDefFoundError
    if (name) env->DeleteLocalRef(name);
    jclass global = nullptr;
    if (missing) {
        eng::logOnce("jni-class:" + cls, "host: no host class " + cls + "; its calls are skipped");
    } else {
        global = static_cast<jclass>(env->NewGlobalRef(local));
    }
    if (local) env->DeleteLocalRef(local);
    // Null is stored as well, so a missing class is not searched for again while bound.
    classes_[cls] = global;
    return global;
}

const JniHost::Method& JniHost::findMethod(JNIEnv* env, const std::string& cls, const std::string& method,
                                          size_t stringArgs) const {
    // The argument count is part of the key because overloads have different ids: "show" in "a/B"
    // with one string is kept as "a/B.show/1".
    const std::string key = cls + "." + method + "/" + std::to_string(stringArgs);
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    Method m;
    m.cls = findClass(env, cls);
    if (m.cls) {
        m.id = env->GetStaticMethodID(m.cls, method.c_str(), signature(stringArgs).c_str());
        if (clearException(env) || !m.id) {
            m.id = nullptr;
            eng::logOnce("jni-method:" + key, "host: " + cls + " has no static " + method + signature(stringArgs) +
                                                  "; the call is skipped");
        }
    }
    return methods_[key] = m;
}

// The table supplies the argument count needed for the signature, and a name absent from it is
// refused before JNI is touched.
bool JniHost::hasMethod(const std::string& cls, const std::string& method) const {
    const HostMethod* known = findHostMethod(cls, method);
    JNIEnv* env = known ? gameEnv(cls + "." + method) : nullptr;
    return env && findMethod(env, cls, method, size_t(known->stringArgs)).id;
}

void JniHost::call(const HostCall& c) {
    JNIEnv* env = gameEnv(c.cls + "." + c.method);
    if (!env) return;
    const Method& m = findMethod(env, c.cls, c.method, c.args.size());
    if (!m.id) return;
    // The values start zeroed, so after a failed conversion the cleanup loop can tell the strings
    // that were made from those that were not.
    std::vector<jvalue> args(c.args.size());
    bool complete = true;
    for (size_t i = 0; i < c.args.size() && complete; ++i) {
        args[i].l = toJavaString(env, c.args[i]);
        complete = args[i].l != nullptr;
    }
    if (complete) env->CallStaticVoidMethodA(m.cls, m.id, args.data());
    // Whatever the host threw stays on its side: the game goes on as if the call had been made.
    if (clearException(env))
        eng::logOnce("jni-threw:" + c.cls + "." + c.method,
                     "host: " + c.cls + "." + c.method + (complete ? " threw" : " got no arguments") +
                         "; the exception is cleared");
    // Local references otherwise last until native code returns to Java, so repeated calls would
    // pile them up.
    for (const jvalue& a : args)
        if (a.l) env->DeleteLocalRef(a.l);
}

void throwIllegalState(JNIEnv* env, const std::string& message) {
    if (env->ExceptionCheck()) return;   // the first problem is the one to report
    if (jclass cls = env->FindClass("java/lang/IllegalStateException")) {
        // ThrowNew only leaves the exception pending; Java sees it once the native method returns.
        env->ThrowNew(cls, message.c_str());
        env->DeleteLocalRef(cls);
    }
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters above
// U+FFFF differently.
jstring toJavaString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (uint32_t cp : eng::media::decodeUtf8(utf8)) {
        if (cp < 0x10000) {
            units.push_back(jchar(cp));
        } else {
            // U+1F600 leaves 0xF600, whose top bits 0x3D give 0xD83D and whose low ten bits 0x200
            // give 0xDE00.
            cp -= 0x10000;
            units.push_back(jchar(0xD800 + (cp >> 10)));
            units.push_back(jchar(0xDC00 + (cp & 0x3FF)));
        }
    }
    static const jchar kNone = 0;   // an empty string still hands the VM a valid pointer
    return env->NewString(units.empty() ? &kNone : units.data(), jsize(units.size()));
}

// A null string, or one whose characters cannot be obtained, gives an empty result.
std::string fromJavaString(JNIEnv* env, jstring s) {
    std::string out;
    if (!s) return out;
    const jsize n = env->GetStringLength(s);
    const jchar* units = env->GetStringChars(s, nullptr);
    if (!units) return out;
    for (jsize i = 0; i < n; ++i) {
        uint32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // The reverse of the split in toJavaString: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The low half is then skipped.
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            u = 0xFFFD;   // a lone surrogate
        }
        eng::media::appendUtf8(out, u);
    }
    env->ReleaseStringChars(s, units);
    return out;
}

}  // namespace host
