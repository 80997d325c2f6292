// The library a phone host loads: JNI_OnLoad and the native methods of
// com.tovrenta.marbleglen.MarbleglenNative. Like the desktop program it picks the host (JniHost) and
// drives the game; every method runs on the one game thread the host started the game on.
#include "report.h"

#include "GameApplication.h"
#include "frame/GameState.h"
#include "frame/HostEvents.h"
#include "host/JniHost.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/log.h>
#include <engine/store.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

host::JniHost gHost;
eng::EngineConfig gConfig;

constexpr float kLongestFrame = 0.1f;   // a long stall is not a jump in game time

// True on the game thread; otherwise the caller gets an IllegalStateException.
bool onGameThread(JNIEnv* env) {
    if (!gHost.isBound()) {
        host::throwIllegalState(env, "MarbleglenNative.start has not been called");
        return false;
    }
    if (!gHost.onGameThread()) {
        host::throwIllegalState(env, "MarbleglenNative: call it on the game thread, the one that called start");
        return false;
    }
    return true;
}

// Touches, the back key and the host's events need a launched game; before that they are dropped.
bool launched(JNIEnv* env) { return onGameThread(env) && gameApplication() != nullptr; }

jobject classLoaderOf(JNIEnv* env, jclass cls) {
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(classClass);
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return loader;
}

using Touches = void (eng::Director::*)(const std::vector<std::pair<int, eng::Vec2>>&);
void touch(JNIEnv* env, Touches what, jint id, jfloat x, jfloat y) {
    if (launched(env)) (eng::Director::get().*what)({{int(id), {float(x), float(y)}}});
}

// As at a process end: a later start launches cold.
void shutdownGame() {
    resetGameApplication();
    host::setBridge(nullptr);
    eng::engine::shutdown();
    gameState() = GameState{};
}

}  // namespace

// The natives are bound by RegisterNatives in JNI_OnLoad (at the end), not found by their names.
#define MG_NATIVE(ret, name) static ret JNICALL native_##name

namespace {

void throwIllegalArgument(JNIEnv* env, const std::string& message) {
    if (jclass cls = env->FindClass("java/lang/IllegalArgumentException")) {
        env->ThrowNew(cls, message.c_str());
        env->DeleteLocalRef(cls);
    }
}

// A pack is a folder holding the translation table and the font map, as the desktop program checks.
bool isPack(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(dir) / "MultiLanguage.plist", ec) &&
           std::filesystem::is_regular_file(std::filesystem::path(dir) / "fonts.map", ec);
}

// What start refuses, as the desktop program refuses it: "" when the arguments are fine.
std::string refusedStart(JNIEnv* env, jstring writableDir, jstring deviceLanguage, jstring resourceDir) {
    std::error_code ec;
    if (!writableDir) return "MarbleglenNative.start: writableDir is null";
    const std::string data = host::fromJavaString(env, writableDir);
    if (data.empty() || !std::filesystem::is_directory(data, ec))
        return "MarbleglenNative.start: writableDir \"" + data + "\" is not a folder";
    if (!deviceLanguage) return "MarbleglenNative.start: deviceLanguage is null";
    if (!resourceDir) return "MarbleglenNative.start: resourceDir is null";
    const std::string pack = host::fromJavaString(env, resourceDir);
    if (!isPack(pack))
        return "MarbleglenNative.start: resourceDir \"" + pack + "\" holds no resource pack (MultiLanguage.plist and fonts.map)";
    return "";
}

}  // namespace

MG_NATIVE(void, start)(JNIEnv* env, jclass cls, jstring writableDir, jstring deviceLanguage, jstring resourceDir) {
    if (gHost.isBound()) {
        host::throwIllegalState(env, "MarbleglenNative.start: the game is already started; stop it first");
        return;
    }
    if (const std::string refused = refusedStart(env, writableDir, deviceLanguage, resourceDir); !refused.empty()) {
        throwIllegalArgument(env, refused);
        return;
    }
    gConfig = eng::EngineConfig{};
    // The surface is drawn off screen (SDL's offscreen driver with GL); a phone surface needs its own back-end.
    gConfig.headless = true;
    gConfig.dataDir = host::fromJavaString(env, writableDir);
    gConfig.language = host::fromJavaString(env, deviceLanguage);
    gConfig.packDir = host::fromJavaString(env, resourceDir);
    gConfig.seed = std::random_device{}();
    jobject loader = classLoaderOf(env, cls);
    gHost.bind(env, loader);
    if (loader) env->DeleteLocalRef(loader);
}

MG_NATIVE(void, surfaceCreated)(JNIEnv* env, jclass, jint width, jint height) {
    if (!onGameThread(env)) return;
    if (!eng::engine::isBooted()) {
        // The VM owns the process's signals; SDL must not take SIGINT and SIGTERM from it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        gConfig.windowWidth = width;
        gConfig.windowHeight = height;
        if (!eng::engine::boot(gConfig)) {
            host::throwIllegalState(env, "MarbleglenNative.surfaceCreated: the engine could not start");
            return;
        }
        host::setBridge(&gHost);
    } else {
        eng::engine::resizeSurface(width, height);
    }
    marbleglen_surfaceCreated(width, height);
}

MG_NATIVE(void, surfaceChanged)(JNIEnv* env, jclass, jint width, jint height) {
    if (onGameThread(env)) eng::engine::resizeSurface(width, height);
}

MG_NATIVE(void, frame)(JNIEnv* env, jclass, jfloat seconds) {
    if (onGameThread(env)) eng::engine::frame(std::clamp(float(seconds), 0.0f, kLongestFrame));
}

MG_NATIVE(void, touchDown)(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    touch(env, &eng::Director::touchesBegan, id, x, y);
}
MG_NATIVE(void, touchMove)(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    touch(env, &eng::Director::touchesMoved, id, x, y);
}
MG_NATIVE(void, touchUp)(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    touch(env, &eng::Director::touchesEnded, id, x, y);
}
MG_NATIVE(void, touchCancel)(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    touch(env, &eng::Director::touchesCancelled, id, x, y);
}

MG_NATIVE(void, backKey)(JNIEnv* env, jclass) {
    if (launched(env)) eng::Director::get().backKey();
}

MG_NATIVE(void, pause)(JNIEnv* env, jclass) {
    if (!launched(env)) return;
    gameApplication()->onEnterBackground();
    // A paused app may be killed before its next frame: what waits for the frame's end is written now.
    eng::Store::get().writePending();
}
MG_NATIVE(void, resume)(JNIEnv* env, jclass) {
    if (launched(env)) gameApplication()->onEnterForeground();
}

MG_NATIVE(void, ScaleMyView)(JNIEnv* env, jclass, jstring n) {
    if (launched(env)) host::ScaleMyView(host::fromJavaString(env, n));
}
MG_NATIVE(void, saveShareCallback)(JNIEnv* env, jclass) {
    if (launched(env)) host::saveShareCallback();
}
MG_NATIVE(void, isAdColonyAdAvailable)(JNIEnv* env, jclass) {
    if (launched(env)) host::isAdColonyAdAvailable();
}
MG_NATIVE(void, AdColonyVideoShown)(JNIEnv* env, jclass) {
    if (launched(env)) host::AdColonyVideoShown();
}

MG_NATIVE(jstring, report)(JNIEnv* env, jclass) {
    if (!onGameThread(env)) return nullptr;
    // The host calls are the Java side's to tell: it received them.
    return host::toJavaString(env, eng::engine::isBooted() ? buildReport({}) : std::string("{}"));
}

MG_NATIVE(jboolean, screenshot)(JNIEnv* env, jclass, jstring path) {
    if (!onGameThread(env) || !eng::engine::isBooted()) return JNI_FALSE;
    return eng::engine::saveScreenshot(host::fromJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

MG_NATIVE(void, stop)(JNIEnv* env, jclass) {
    if (!onGameThread(env)) return;
    shutdownGame();
    gHost.unbind();
}

// Each native with its Java signature: a declaration in MarbleglenNative.java that differs fails the
// library's load (RegisterNatives throws NoSuchMethodError) instead of running with the wrong types.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static_assert(kBridgeVersion == host::kJniVersion);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), host::kJniVersion) != JNI_OK) return JNI_ERR;
    jclass cls = env->FindClass("com/tovrenta/marbleglen/MarbleglenNative");
    if (!cls) return JNI_ERR;   // NoClassDefFoundError stays pending for the loader to throw
    const auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
    const JNINativeMethod methods[] = {
        {const_cast<char*>("start"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"), fn(native_start)},
        {const_cast<char*>("surfaceCreated"), const_cast<char*>("(II)V"), fn(native_surfaceCreated)},
        {const_cast<char*>("surfaceChanged"), const_cast<char*>("(II)V"), fn(native_surfaceChanged)},
        {const_cast<char*>("frame"), const_cast<char*>("(F)V"), fn(native_frame)},
        {const_cast<char*>("touchDown"), const_cast<char*>("(IFF)V"), fn(native_touchDown)},
        {const_cast<char*>("touchMove"), const_cast<char*>("(IFF)V"), fn(native_touchMove)},
        {const_cast<char*>("touchUp"), const_cast<char*>("(IFF)V"), fn(native_touchUp)},
        {const_cast<char*>("touchCancel"), const_cast<char*>("(IFF)V"), fn(native_touchCancel)},
        {const_cast<char*>("backKey"), const_cast<char*>("()V"), fn(native_backKey)},
        {const_cast<char*>("pause"), const_cast<char*>("()V"), fn(native_pause)},
        {const_cast<char*>("resume"), const_cast<char*>("()V"), fn(native_resume)},
        {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"), fn(native_ScaleMyView)},
        {const_cast<char*>("saveShareCallback"), const_cast<char*>("()V"), fn(native_saveShareCallback)},
        {const_cast<char*>("isAdColonyAdAvailable"), const_cast<char*>("()V"), fn(native_isAdColonyAdAvailable)},
        {const_cast<char*>("AdColonyVideoShown"), const_cast<char*>("()V"), fn(native_AdColonyVideoShown)},
        {const_cast<char*>("report"), const_cast<char*>("()Ljava/lang/String;"), fn(native_report)},
        {const_cast<char*>("screenshot"), const_cast<char*>("(Ljava/lang/String;)Z"), fn(native_screenshot)},
        {const_cast<char*>("stop"), const_cast<char*>("()V"), fn(native_stop)},
    };
    const jint bound = env->RegisterNatives(cls, methods, jint(sizeof methods / sizeof methods[0]));
    env->DeleteLocalRef(cls);
    if (bound != JNI_OK) return JNI_ERR;
    return marbleglen_libraryLoaded();
}
