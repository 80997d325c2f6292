// The JNI host in a Java VM this program creates under -Xcheck:jni: the game's calls reach the host's
// static methods with Java strings, missing and throwing methods are skipped, classes are looked up once,
// other threads are kept out, and no local reference is left behind.
#include "host/GoogleAnalytics.h"
#include "host/JniHost.h"
#include "host/ZoVavovizuvora.h"
#include "host/demoClass.h"

#include <engine/log.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;
// Everything the VM printed, -Xcheck:jni's warnings among it. Never destroyed: the VM's threads outlive
// the program's static objects and may still print while it exits.
std::string& gVmOutput = *new std::string;

// The VM's console output comes here instead; every test expects none, and shows it when there is some.
jint JNICALL vmPrint(FILE*, const char* format, va_list args) {
    char buf[4096];
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    gVmOutput += buf;
    return n;
}

bool createVm() {
    std::string classPath = std::string("-Djava.class.path=") + MG_JAVA_CLASSES + "/common";
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    return JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args) == JNI_OK;
}

std::u16string javaChars(JNIEnv* env, jstring s) {
    const jchar* units = env->GetStringChars(s, nullptr);
    std::u16string out(reinterpret_cast<const char16_t*>(units), size_t(env->GetStringLength(s)));
    env->ReleaseStringChars(s, units);
    return out;
}

// Every Java call the test makes is followed by this check, as -Xcheck:jni demands.
void noJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    ADD_FAILURE() << "the test host threw";
}

int logLinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& line : eng::logLines()) n += line.find(part) != std::string::npos;
    return n;
}

// A VM for the whole program (a process can create one only), host classes from one variant's folder.
class JniHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!gVm) {
            ASSERT_TRUE(createVm()) << "no Java VM";
        }
    }

    void SetUp() override {
        ASSERT_NE(gEnv, nullptr);
        eng::setLogQuiet(true);
        eng::clearLog();
        gVmOutput.clear();
        hostCalls_ = gEnv->FindClass("com/tovrenta/marbleglen/jvmtest/HostCalls");
        ASSERT_NE(hostCalls_, nullptr);
        callStatic("clear", "()V");
        useVariant("full");
        host::setBridge(&host_);
    }

    void TearDown() override {
        host::setBridge(nullptr);
        host_.unbind();
        if (loader_) gEnv->DeleteLocalRef(loader_);
        if (hostCalls_) gEnv->DeleteLocalRef(hostCalls_);
        EXPECT_FALSE(gEnv->ExceptionCheck()) << "a Java exception reached the game";
        if (gEnv->ExceptionCheck()) gEnv->ExceptionClear();
        eng::setLogQuiet(false);
        EXPECT_EQ(gVmOutput.substr(0, 2000), "") << "the VM's checker complained";
    }

    // Binds the host to this thread with a class loader over one variant of the host classes.
    void useVariant(const std::string& variant) {
        host_.unbind();
        if (loader_) gEnv->DeleteLocalRef(loader_);
        jclass counting = gEnv->FindClass("com/tovrenta/marbleglen/jvmtest/CountingClassLoader");
        ASSERT_NE(counting, nullptr);
        jmethodID of = gEnv->GetStaticMethodID(counting, "of", "(Ljava/lang/String;)Lcom/tovrenta/marbleglen/jvmtest/CountingClassLoader;");
        jstring folder = gEnv->NewStringUTF((std::string(MG_JAVA_CLASSES) + "/" + variant + "/").c_str());
        loader_ = gEnv->CallStaticObjectMethod(counting, of, folder);
        noJavaException(gEnv);
        loadsOf_ = gEnv->GetMethodID(counting, "loads", "(Ljava/lang/String;)I");
        gEnv->DeleteLocalRef(folder);
        gEnv->DeleteLocalRef(counting);
        host_.bind(gEnv, loader_);
    }

    int loads(const char* binaryName) {
        jstring name = gEnv->NewStringUTF(binaryName);
        const int n = gEnv->CallIntMethod(loader_, loadsOf_, name);
        noJavaException(gEnv);
        gEnv->DeleteLocalRef(name);
        return n;
    }

    void callStatic(const char* method, const char* sig) {
        gEnv->CallStaticVoidMethod(hostCalls_, gEnv->GetStaticMethodID(hostCalls_, method, sig));
        noJavaException(gEnv);
    }

    int callCount() {
        const int n = gEnv->CallStaticIntMethod(hostCalls_, gEnv->GetStaticMethodID(hostCalls_, "count", "()I"));
        noJavaException(gEnv);
        return n;
    }

    // What the Java side recorded, e.g. "Marbleglen.call_multilang(7)".
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        jmethodID describe = gEnv->GetStaticMethodID(hostCalls_, "describe", "(I)Ljava/lang/String;");
        for (int i = 0, n = callCount(); i < n; ++i) {
            auto s = static_cast<jstring>(gEnv->CallStaticObjectMethod(hostCalls_, describe, jint(i)));
            noJavaException(gEnv);
            out.push_back(host::fromJavaString(gEnv, s));
            gEnv->DeleteLocalRef(s);
        }
        return out;
    }

    std::u16string javaArg(int call, int arg) {
        jmethodID get = gEnv->GetStaticMethodID(hostCalls_, "arg", "(II)Ljava/lang/String;");
        auto s = static_cast<jstring>(gEnv->CallStaticObjectMethod(hostCalls_, get, jint(call), jint(arg)));
        noJavaException(gEnv);
        std::u16string out = javaChars(gEnv, s);
        gEnv->DeleteLocalRef(s);
        return out;
    }

    host::JniHost host_;
    jclass hostCalls_ = nullptr;
    jobject loader_ = nullptr;
    jmethodID loadsOf_ = nullptr;
};

}  // namespace

TEST_F(JniHostTest, EachGameOperationCallsItsStaticJavaMethod) {
    struct Case {
        std::function<void()> op;
        const char* received;
    };
    const Case cases[] = {
        {demoClass::ZelPromotion_ShowMoreButton, "Marbleglen.showMore()"},
        {demoClass::ZelPromotion_HideMoreButton, "Marbleglen.hideMore()"},
        {[] { demoClass::ZelPromotion_ShowHomeScreenPopup(true); }, "Marbleglen.mainScreenTrue()"},
        {[] { demoClass::ZelPromotion_ShowHomeScreenPopup(false); }, "Marbleglen.mainScreenFalse()"},
        {demoClass::getInstance, "Marbleglen.getInstance()"},
        {[] { demoClass::callMultiLang(7); }, "Marbleglen.call_multilang(7)"},
        {ZoVavovizuvora::ShowFullAds, "EngineActivity.showInterstitialAd()"},
        {[] { host::callStatic(host::kEngineActivityClass, "showMessageBox", {"AdColony ad Available"}); },
         "EngineActivity.showMessageBox(AdColony ad Available)"},
        {demoClass::Open_Share_Sheet, "ImageSaver.SaveImageAndroidJNI(Image_Save.png)"},
        {[] { GoogleAnalytics::setTrackerWithTrackingId("UA-1-2"); }, "Analytics.setTrackerWithTrackingId(UA-1-2)"},
        {[] { GoogleAnalytics::sendScreen("Marbleglen_Story_View"); }, "Analytics.sendScreen(Marbleglen_Story_View)"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.op();
        expected.push_back(c.received);
    }
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(eng::logLines().empty()) << eng::logLines().front();
}

TEST_F(JniHostTest, ArgumentsArriveAsJavaStringsWhateverTheirScript) {
    struct Case {
        std::string utf8;
        std::u16string java;
    };
    const Case cases[] = {
        {"Marbleglen_Main_screen", u"Marbleglen_Main_screen"},
        {"", u""},
        {"th\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xD9\x85", u"th\u00E9 \u4E2D\u6587 \u0645"},
        {"party \xF0\x9F\x8E\x89!", u"party \U0001F389!"},        // beyond 16 bits: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},        // a NUL inside stays inside
        {"broken \xFF\xC3", u"broken \uFFFD\uFFFD"},                  // bad bytes become U+FFFD
    };
    for (const Case& c : cases) GoogleAnalytics::sendScreen(c.utf8);
    ASSERT_EQ(callCount(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(javaArg(int(i), 0), cases[i].java) << i;

    // And back from Java: a lone surrogate becomes U+FFFD.
    const jchar units[] = {u'a', 0xD83C, 0xDF89, 0xD800, u'z'};
    jstring s = gEnv->NewString(units, 5);
    EXPECT_EQ(host::fromJavaString(gEnv, s), "a\xF0\x9F\x8E\x89\xEF\xBF\xBDz");
    gEnv->DeleteLocalRef(s);
}

TEST_F(JniHostTest, TenThousandCallsLookUpEachClassOnceAndKeepNoLocalReference) {
    // This thread made the VM, so it never returns to Java: a reference leaked per call would pile up
    // here, and -Xcheck:jni would report the frame growing past its capacity.
    for (int i = 0; i < 10000; ++i) {
        GoogleAnalytics::sendScreen("Marbleglen_Main_screen");
        demoClass::ZelPromotion_ShowMoreButton();
        demoClass::callMultiLang(i % 11);
    }
    EXPECT_EQ(callCount(), 30000);
    EXPECT_EQ(loads("com.tovrenta.marbleglen.Analytics"), 1);
    EXPECT_EQ(loads("com.tovrenta.marbleglen.Marbleglen"), 1);
    const std::vector<std::string> all = calls();
    EXPECT_EQ(all[29999], "Marbleglen.call_multilang(" + std::to_string(9999 % 11) + ")");
}

TEST_F(JniHostTest, TheCheckerSeesALeakedLocalReference) {
    // The check above is only worth something if the checker speaks up; here it must. A frame asked
    // for 16 references is allowed 32 more before it complains.
    ASSERT_EQ(gEnv->PushLocalFrame(16), 0);
    for (int i = 0; i < 100; ++i) gEnv->NewStringUTF("leak");
    gEnv->PopLocalFrame(nullptr);
    EXPECT_NE(gVmOutput.find("JNI local refs"), std::string::npos) << gVmOutput;
    gVmOutput.clear();
}

TEST_F(JniHostTest, MissingClassesAndMethodsAreSkippedAndLoggedOnce) {
    useVariant("lacking");   // no showMore; hideMore throws; no engine activity class at all
    EXPECT_FALSE(host_.hasMethod(host::kActivityClass, "showMore"));
    EXPECT_TRUE(host_.hasMethod(host::kActivityClass, "getInstance"));
    EXPECT_FALSE(host_.hasMethod(host::kEngineActivityClass, "showInterstitialAd"));
    EXPECT_FALSE(host_.hasMethod(host::kActivityClass, "notAHostMethod"));   // not one the game calls
    for (int i = 0; i < 3; ++i) {
        demoClass::ZelPromotion_ShowMoreButton();
        ZoVavovizuvora::ShowFullAds();
        host::callStatic(host::kEngineActivityClass, "showMessageBox", {"AdColony Video Compelte"});
        host_.call({host::kActivityClass, "getInstance", {"an argument it does not take"}});
        ASSERT_FALSE(gEnv->ExceptionCheck());
    }
    demoClass::getInstance();
    EXPECT_EQ(calls(), std::vector<std::string>{"Marbleglen.getInstance()"});
    EXPECT_EQ(loads("org.marbleglen.lib.EngineActivity"), 1);
    EXPECT_EQ(logLinesWith("no host class org/marbleglen/lib/EngineActivity"), 1);
    EXPECT_EQ(logLinesWith("has no static showMore()V"), 1);
    EXPECT_EQ(logLinesWith("has no static getInstance(Ljava/lang/String;)V"), 1);
}

TEST_F(JniHostTest, AThrowingHostMethodIsClearedAndTheNextCallGoesThrough) {
    useVariant("lacking");
    for (int i = 0; i < 3; ++i) {
        demoClass::ZelPromotion_HideMoreButton();
        ASSERT_FALSE(gEnv->ExceptionCheck()) << "the host's exception is the host's";
    }
    demoClass::ZelPromotion_ShowHomeScreenPopup(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Marbleglen.hideMore()", "Marbleglen.hideMore()",
                                                 "Marbleglen.hideMore()", "Marbleglen.mainScreenTrue()"}));
    EXPECT_EQ(logLinesWith("hideMore threw"), 1);
}

TEST_F(JniHostTest, CallsFromOtherThreadsAreSkipped) {
    std::thread other([] {
        demoClass::getInstance();
        demoClass::getInstance();
        GoogleAnalytics::sendScreen("Marbleglen_Main_screen");
    });
    other.join();
    EXPECT_EQ(callCount(), 0);
    EXPECT_EQ(logLinesWith("outside the game thread"), 2);   // once for each method
    demoClass::getInstance();
    EXPECT_EQ(calls(), std::vector<std::string>{"Marbleglen.getInstance()"});
}

TEST_F(JniHostTest, AnUnboundHostCallsNothing) {
    host_.unbind();
    EXPECT_FALSE(host_.hasMethod(host::kActivityClass, "showMore"));
    demoClass::ZelPromotion_ShowMoreButton();
    host_.call({host::kActivityClass, "showMore", {}});
    EXPECT_EQ(callCount(), 0);
}

TEST_F(JniHostTest, TheLibraryLoadAnswersBridgeVersion14AndShowsOnlyItsEntryPoints) {
    void* lib = dlopen(MG_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(lib, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr);
    EXPECT_EQ(onLoad(gVm, nullptr), 65540);
    // The natives are bound by RegisterNatives at the load, against their Java declarations; none is
    // found by name.
    EXPECT_EQ(dlsym(lib, "Java_com_tovrenta_marbleglen_MarbleglenNative_frame"), nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN3eng8Director3getEv"), nullptr) << "the engine stays inside the library";
    dlclose(lib);
}
