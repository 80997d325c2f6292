// The bridge between game and host: what the game asks of the host, and what the host tells the game.
#include "frame/GameState.h"
#include "frame/HostEvents.h"
#include "host/DesktopHost.h"
#include "host/GoogleAnalytics.h"
#include "host/ZoVavovizuvora.h"
#include "host/demoClass.h"
#include "support/game_harness.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/files.h>
#include <engine/log.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using mgtest::GameHarness;

// Every case runs twice: once with the method present, where exactly one call with the right
// class, name and arguments must be recorded, and once with it listed as missing, where none may
// be.
TEST(HostBridge, EachGameOperationCallsItsHostMethod) {
    struct Case {
        std::function<void()> op;
        const char* cls;
        const char* method;
        // Arguments reach the host as text, so the number 7 arrives as "7"; the bool is not passed
        // at all but picks one of two method names.
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {demoClass::ZelPromotion_ShowMoreButton, host::kActivityClass, "showMore", {}},
        {demoClass::ZelPromotion_HideMoreButton, host::kActivityClass, "hideMore", {}},
        {[] { demoClass::ZelPromotion_ShowHomeScreenPopup(true); }, host::kActivityClass, "mainScreenTrue", {}},
        {[] { demoClass::ZelPromotion_ShowHomeScreenPopup(false); }, host::kActivityClass, "mainScreenFalse", {}},
        {demoClass::getInstance, host::kActivityClass, "getInstance", {}},
        {[] { demoClass::callMultiLang(7); }, host::kActivityClass, "call_multilang", {"7"}},
        {ZoVavovizuvora::ShowFullAds, host::kEngineActivityClass, "showInterstitialAd", {}},
        {demoClass::Open_Share_Sheet, host::kImageClass, "SaveImageAndroidJNI", {"Image_Save.png"}},
        {[] { GoogleAnalytics::setTrackerWithTrackingId("UA-1-2"); }, host::kAnalyticsClass, "setTrackerWithTrackingId", {"UA-1-2"}},
        {[] { GoogleAnalytics::sendScreen("Marbleglen_Main_screen"); }, host::kAnalyticsClass, "sendScreen", {"Marbleglen_Main_screen"}},
    };
    GameHarness h;
    for (const Case& c : cases) {
        h.clearHostCalls();
        c.op();
        ASSERT_EQ(h.hostCalls().size(), 1u) << c.method;
        EXPECT_EQ(h.hostCalls()[0].cls, c.cls) << c.method;
        EXPECT_EQ(h.hostCalls()[0].method, c.method);
        EXPECT_EQ(h.hostCalls()[0].args, c.args) << c.method;

        // A host that lacks the method skips it silently.
        h.clearHostCalls();
        // A missing method is named as class, dot, method; the list is emptied below for the next
        // case.
        h.host().missing = {std::string(c.cls) + "." + c.method};
        c.op();
        EXPECT_TRUE(h.hostCalls().empty()) << c.method;
        h.host().missing.clear();
    }
}

namespace {
struct ScaleCase {
    const char* name;
    bool gravityBottom;
    const char* n;
    float pixels;
    eng::Vec2 anchor;
    float scale;
};
const ScaleCase kScales[] = {
    {"bottom_banner", true, "90", 91.0f, {0.5f, 1.0f}, 0.92f},
    {"top_banner", false, "90", 91.0f, {0.5f, 0.0f}, 0.90f},
    {"bottom_banner_small_value", true, "0.5", 1.5f, {0.5f, 1.0f}, 0.025f},
    {"top_banner_whole_height", false, "99", 100.0f, {0.5f, 0.0f}, 0.99f},
};
class ScaleMyView : public ::testing::TestWithParam<ScaleCase> {};
}  // namespace

TEST_P(ScaleMyView, ScalesTheRunningSceneTowardsTheBanner) {
    const ScaleCase& c = GetParam();
    GameHarness h;
    h.store().setBool(keys::Ad_Gravity_Bottom, c.gravityBottom);
    eng::Scene* scene = h.scene();
    host::ScaleMyView(c.n);
    EXPECT_FLOAT_EQ(gameState().ScalePixels, c.pixels);
    EXPECT_EQ(scene->anchor(), c.anchor);
    EXPECT_NEAR(h.store().getFloat(keys::Scale_Ratio), c.scale, 1e-5);

    h.step(0.25f);   // half way through the half-second scale
    EXPECT_GT(scene->scaleY(), c.scale);
    EXPECT_LT(scene->scaleY(), 1.0f);
    h.step(0.4f);
    EXPECT_NEAR(scene->scaleY(), c.scale, 1e-4);
    EXPECT_FLOAT_EQ(scene->scaleX(), 1.0f);
    EXPECT_EQ(scene->numberOfRunningActions(), 0);
    // The edge at the anchor stays where it was.
    const float anchoredEdgeY = c.anchor.y * 768;
    EXPECT_NEAR(scene->toWorldSpace({512, anchoredEdgeY}).y, anchoredEdgeY, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Gravity, ScaleMyView, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

// Anything but a decimal number would black out the screen ("nan") or scale by a surprise ("0x5a" as
// 90), and so would a number the banner's arithmetic cannot use: zero or less shrinks the game to
// nothing or turns it upside down ("-1" gave a scale of 0, "-150" one of -0.49), and past 100 it
// grows off the screen. Each is said once, and the screen, the global and the store stay as they were.
TEST(ScaleMyViewText, AnythingButADecimalNumberOrAUsableSizeIsRefused) {
    for (const char* n : {"nan", "inf", "0x5a", "", "90px", " 90", "1e39", "0", "-0", "-1", "-2", "-150", "-1e30",
                          "100.5", "1e30"}) {
        SCOPED_TRACE(std::string("\"") + n + "\"");
        GameHarness h;
        eng::clearLog();
        eng::Scene* scene = h.scene();
        const auto stored = h.store().all();
        const unsigned flushes = h.store().flushCount();
        host::ScaleMyView(n);
        EXPECT_TRUE(host::dispatchHostEvent("ScaleMyView", n));
        h.step(0.6f);
        EXPECT_FLOAT_EQ(gameState().ScalePixels, 100.0f);
        EXPECT_FLOAT_EQ(scene->scaleY(), 1.0f);
        EXPECT_EQ(scene->numberOfRunningActions(), 0);
        EXPECT_EQ(h.store().all(), stored);
        EXPECT_FLOAT_EQ(h.store().getFloat(keys::Scale_Ratio), 1.0f);
        EXPECT_EQ(h.store().flushCount(), flushes);
        const auto& log = eng::logLines();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("ScaleMyView") != std::string::npos; }),
                  1);
    }
}

TEST(HostEvents, AdColonyEventsShowTheirMessageAndStoreTheFlag) {
    GameHarness h;
    const unsigned flushes = h.store().flushCount();
    ASSERT_TRUE(host::dispatchHostEvent("isAdColonyAdAvailable", ""));
    EXPECT_TRUE(h.store().getBool(keys::isAdColonyAdAvailable));
    ASSERT_EQ(h.hostCalls().back().method, "showMessageBox");
    EXPECT_EQ(h.hostCalls().back().args, std::vector<std::string>{"AdColony ad Available"});

    ASSERT_TRUE(host::dispatchHostEvent("AdColonyVideoShown", ""));
    // The flag is stored as false, not removed: has() finds it, and the default of true would come
    // back if it were absent.
    EXPECT_TRUE(h.store().has(keys::isAdColonyAdAvailable));
    EXPECT_FALSE(h.store().getBool(keys::isAdColonyAdAvailable, true));
    EXPECT_EQ(h.hostCalls().back().args, std::vector<std::string>{"AdColony Video Compelte"});
    // At least two flushes, one for each event, so that the flag is not left only in memory.
    EXPECT_GE(h.store().flushCount(), flushes + 2);
}

TEST(HostEvents, ShareCallbackAndUnknownEventsChangeNothing) {
    GameHarness h;
    eng::Node* screen = h.screen();
    h.clearHostCalls();
    const auto before = h.store().all();
    // Neither event changes anything, but the return value tells them apart: true for a known one,
    // false for an unknown one.
    EXPECT_TRUE(host::dispatchHostEvent("saveShareCallback", ""));
    EXPECT_FALSE(host::dispatchHostEvent("noSuchEvent", "1"));
    h.frames(1);
    EXPECT_TRUE(h.hostCalls().empty());
    EXPECT_EQ(h.store().all(), before);
    EXPECT_EQ(h.screen(), screen);
}

// --- the desktop host, which the desktop program runs with ---

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::setBridge(&host::desktopHost());   // the host the desktop program runs with
        host::desktopHost().clear();
    }
    // The bridge and the desktop host are shared by the whole test program, so both are put back;
    // otherwise calls from later tests could still land in this host.
    void TearDown() override {
        host::setBridge(nullptr);
        host::desktopHost().clear();
    }
};

// The bridge itself picks no host: until the program installs one, the game's calls go nowhere.
TEST_F(DesktopHostTest, WithoutAnInstalledHostEveryCallIsSkipped) {
    host::setBridge(nullptr);
    demoClass::ZelPromotion_ShowMoreButton();
    GoogleAnalytics::sendScreen("Marbleglen_Main_screen");
    EXPECT_TRUE(host::desktopHost().calls().empty());
    EXPECT_FALSE(host::bridge().hasMethod(host::kActivityClass, "showMore"));
}

TEST_F(DesktopHostTest, RecordsEveryCallAndWritesScreenReportsToALocalLog) {
    GameHarness h;
    h.clearHostCalls();
    // Building the harness installs its own recording host in place of the one from SetUp, so the
    // desktop host has to be set again after it.
    host::setBridge(&host::desktopHost());
    host::desktopHost().clear();
    GoogleAnalytics::setTrackerWithTrackingId("UA-9-9");
    GoogleAnalytics::sendScreen("Marbleglen_Main_screen");
    // The line break must become a space, or one report would look like two lines in the log.
    GoogleAnalytics::sendScreen("Marbleglen_Story_View\nforged line");
    demoClass::ZelPromotion_ShowMoreButton();

    const auto& calls = host::desktopHost().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].method, "showMore");
    EXPECT_TRUE(h.hostCalls().empty());   // nothing went to the recording host

    auto log = eng::Files::read(eng::Files::get().writablePath("analytics.log"));
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("UA-9-9\tMarbleglen_Main_screen\n"), std::string::npos);
    EXPECT_NE(log->find("Marbleglen_Story_View forged line\n"), std::string::npos);
    EXPECT_EQ(std::count(log->begin(), log->end(), '\n'), 2);

    EXPECT_EQ(host::callToJson(host::HostCall{"a/B", "m", {"x\"y", "1"}}),
              R"({"class":"a/B","method":"m","args":["x\"y","1"]})");
}

// The share button on a desktop: a copy of the shared picture lands in the share folder (the person's
// pictures, or a headless run's shots) under a name that never overwrites an earlier copy, and one line
// says where.
TEST_F(DesktopHostTest, SharingSavesACopyInTheShareFolderAndSaysWhere) {
    GameHarness h;
    host::setBridge(&host::desktopHost());
    // This test does not create the folder, so the first share has to; the space in its name must
    // survive as well.
    const std::filesystem::path folder = std::filesystem::path(h.dataDir()) / "My Pictures";
    host::desktopHost().setShareFolder(folder.string());
    ASSERT_TRUE(eng::Files::write(eng::Files::get().writablePath("Image_Save.png"), "picture bytes"));
    eng::clearLog();
    demoClass::Open_Share_Sheet();
    demoClass::Open_Share_Sheet();
    std::vector<std::string> saved;
    for (const auto& l : eng::logLines())
        if (l.find("share: the picture is saved in " + folder.string() + "/Marbleglen ") != std::string::npos) saved.push_back(l);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0], saved[1]);
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(eng::Files::read(e.path().string()).value_or(""), "picture bytes");
        ++copies;
    }
    EXPECT_EQ(copies, 2);
    host::desktopHost().setShareFolder("");
}

// A saved drawing on a desktop: a copy from the game's gallery lands beside the shared pictures without a
// terminal line (the game shows it on screen); a path that would lead out of the writable folder is
// refused, as is an absolute one. The bridge names the folder for the parent.
TEST_F(DesktopHostTest, ASavedDrawingIsCopiedQuietlyFromTheGalleryAndNothingElseIs) {
    GameHarness h;
    host::setBridge(&host::desktopHost());
    const std::filesystem::path folder = std::filesystem::path(h.dataDir()) / "My Pictures";
    host::desktopHost().setShareFolder(folder.string());
    EXPECT_EQ(host::picturesPlace(), folder.string());
    std::filesystem::create_directories(eng::Files::get().writablePath("gallery"));
    ASSERT_TRUE(eng::Files::write(eng::Files::get().writablePath("gallery/Drawing 1.png"), "drawing bytes"));
    const std::filesystem::path outside = std::filesystem::path(h.dataDir()).parent_path() / "outside.png";
    ASSERT_TRUE(eng::Files::write(outside.string(), "not the game's"));
    eng::clearLog();
    demoClass::Save_To_Pictures("gallery/Drawing 1.png");
    for (const std::string& bad : std::vector<std::string>{"../outside.png", "gallery/../../outside.png", outside.string()})
        demoClass::Save_To_Pictures(bad);
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        copies.push_back(eng::Files::read(e.path().string()).value_or(""));
    EXPECT_EQ(copies, std::vector<std::string>{"drawing bytes"});
    for (const auto& l : eng::logLines()) EXPECT_EQ(l.find("is saved in"), std::string::npos) << l;
    std::filesystem::remove(outside);
    host::desktopHost().setShareFolder("");
}

TEST(DesktopHost, PicturesFolderFollowsTheXdgSettings) {
    const char* keep[] = {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
    // An optional keeps an unset variable apart from one set to nothing. The text is copied
    // because the setenv calls below may invalidate what getenv returned.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* k : keep) saved.emplace_back(k, std::getenv(k) ? std::optional<std::string>(std::getenv(k)) : std::nullopt);
    char tmpl[] = "/tmp/mg-xdg-XXXXXX";
    const std::string home = mkdtemp(tmpl);
    ::unsetenv("XDG_PICTURES_DIR");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
    // The checks run from the weakest source to the strongest: $HOME/Pictures with nothing set,
    // then the entry in user-dirs.dirs, then the variable XDG_PICTURES_DIR, which wins although
    // the file is still in place.
    EXPECT_EQ(host::xdgPicturesDir(), home + "/Pictures");
    std::filesystem::create_directories(home + "/.config");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. The $HOME inside it has to be expanded.
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(host::xdgPicturesDir(), home + "/Bilder");
    ::setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
    EXPECT_EQ(host::xdgPicturesDir(), "/srv/pictures");
    // This is reached even after a failed check, since EXPECT does not leave the test, so later
    // tests get their environment back.
    for (const auto& [k, v] : saved) {
        if (v) ::setenv(k.c_str(), v->c_str(), 1);
        else ::unsetenv(k.c_str());
    }
    std::filesystem::remove_all(home);
}

// A phone host decides what the back key on the first screens does; the desktop asks in the window. A
// tap on "play on", outside the panel or the back key again takes the question away; only holding the
// quit button ends the game, and a child's quick taps on it do not.
TEST_F(DesktopHostTest, TheBackKeyOnTheFirstScreensAsksBeforeTheGameEnds) {
    GameHarness h;
    host::setBridge(&host::desktopHost());
    auto asked = [] { return host::desktopHost().quitConfirm() != nullptr; };
    h.back();
    ASSERT_FALSE(host::desktopHost().calls().empty());
    EXPECT_EQ(host::desktopHost().calls().back().method, "getInstance");
    EXPECT_TRUE(asked());
    EXPECT_FALSE(eng::engine::quitRequested());

    h.back();                                           // the back key again: play on
    EXPECT_FALSE(asked());
    h.back();
    h.tap(host::kPlayOnButtonX, host::kPlayOnButtonY);
    EXPECT_FALSE(asked());
    h.back();
    h.tap(40, 40);                                    // outside the panel
    EXPECT_FALSE(asked());

    h.back();
    for (int i = 0; i < 5; ++i) h.tap(host::kQuitButtonX, host::kQuitButtonY);   // quick taps
    h.step(2);
    EXPECT_FALSE(eng::engine::quitRequested());
    EXPECT_EQ(h.screenName(), "SplashActivity") << "nothing under the question was touched";

    h.down(host::kQuitButtonX, host::kQuitButtonY);
    h.step(host::kHoldToQuitSeconds * 0.5f);
    h.move(host::kQuitButtonX + 300, host::kQuitButtonY);   // slid off: start again
    h.up(host::kQuitButtonX + 300, host::kQuitButtonY);
    EXPECT_FALSE(eng::engine::quitRequested());
    h.down(host::kQuitButtonX, host::kQuitButtonY);
    h.step(host::kHoldToQuitSeconds + 0.1f);
    EXPECT_TRUE(eng::engine::quitRequested());
    h.up(host::kQuitButtonX, host::kQuitButtonY);
}

// The question speaks the device's language, English for one the game does not have.
TEST(QuitConfirmTexts, EveryGameLanguageHasItsOwnAndOthersGetEnglish) {
    const std::string english = host::quitTexts("en").title;
    for (const char* code : {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi"})
        EXPECT_NE(host::quitTexts(code).title, english) << code;
    EXPECT_EQ(host::quitTexts("pt").title, english);
}

// A game played for years never fills the disk with its screen reports.
TEST_F(DesktopHostTest, TheAnalyticsLogRotatesAtItsLimit) {
    GameHarness h;
    host::setBridge(&host::desktopHost());
    host::desktopHost().clear();
    const std::string log = eng::Files::get().writablePath("analytics.log");
    const std::string screen(200, 's');
    const unsigned long long perLine = 220;   // about: time, tracker, the screen and the tabs
    for (unsigned long long written = 0; written < 2 * host::kAnalyticsLogLimit + 10 * perLine; written += perLine)
        GoogleAnalytics::sendScreen(screen);
    GoogleAnalytics::sendScreen("Marbleglen_Main_screen");
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(log));
    ASSERT_TRUE(fs::exists(log + ".1"));
    EXPECT_FALSE(fs::exists(log + ".2"));
    EXPECT_LE(fs::file_size(log), host::kAnalyticsLogLimit + 1024);
    EXPECT_LE(fs::file_size(log + ".1"), host::kAnalyticsLogLimit + 1024);
    EXPECT_GE(fs::file_size(log + ".1"), host::kAnalyticsLogLimit);
    const std::string newest = eng::Files::read(log).value_or("");
    EXPECT_NE(newest.find("\tMarbleglen_Main_screen\n"), std::string::npos) << "the newest report is in the log";
}

// A window the person leaves (another window takes the focus, or it is minimised) is a phone app sent to
// the background: the game stops and goes quiet; coming back plays on at full volume (10, as the phone host sees it).
TEST_F(DesktopHostTest, AWindowLeftBehindPausesLikeAPhoneInTheBackground) {
    GameHarness h;
    h.step(1);
    auto volumes = [&] {
        std::vector<std::pair<bool, float>> v;   // (music?, volume)
        for (const eng::AudioEvent& e : h.sounds())
            if (e.kind == eng::AudioEvent::Kind::MusicVolume || e.kind == eng::AudioEvent::Kind::EffectsVolume)
                v.emplace_back(e.kind == eng::AudioEvent::Kind::MusicVolume, e.volume);
        return v;
    };
    const std::pair<Uint8, Uint8> away[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                            {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    for (const auto& [leave, back] : away) {
        h.clearSounds();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = leave;
        SDL_PushEvent(&e);
        SDL_PushEvent(&e);   // twice: still one trip to the background
        eng::engine::pumpEvents();
        EXPECT_FALSE(eng::Director::get().isAnimating()) << int(leave);
        EXPECT_EQ(volumes(), (std::vector<std::pair<bool, float>>{{true, 0.0f}, {false, 0.0f}})) << int(leave);
        h.clearSounds();
        e.window.event = back;
        SDL_PushEvent(&e);
        eng::engine::pumpEvents();
        EXPECT_TRUE(eng::Director::get().isAnimating()) << int(back);
        EXPECT_EQ(volumes(), (std::vector<std::pair<bool, float>>{{true, 10.0f}, {false, 10.0f}})) << int(back);
    }
}
