#include "GameApplication.h"

#include "Routes.h"
#include "frame/CalendarDate.h"
#include "frame/GameState.h"
#include "frame/ZelMultiLanguage.h"
#include "host/GoogleAnalytics.h"

#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/launch.h>
#include <engine/store.h>

#include <memory>

namespace {
std::unique_ptr<GameApplication> gApp;
bool gViewAttached = false;   // the director has its drawing view: the launch has run
int gBridgeVersion = 0;

constexpr int kWindowDays = 5;
constexpr float kSoundOn = 10.0f;   // the audio engine takes anything above 1.0 as full volume
constexpr float kSoundOff = 0.0f;
}  // namespace

GameApplication::~GameApplication() = default;

bool GameApplication::onLaunch() {
    eng::Store& store = eng::Store::get();

    eng::launch::mark("host");
    GoogleAnalytics::setTrackerWithTrackingId(GoogleAnalytics::configuredTrackingId());
    eng::launch::mark("analytics");
    gameState().party = PartyChoices{};   // no caps at launch
    resolveLanguageID();
    CalendarDate* today = CalendarDate::createWithCurrentTime();
    eng::launch::mark("language and date");

    for (int n = 1; n <= 6; ++n) {
        store.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, n), 0);
        store.flush();
    }
    if (!store.getBool(keys::isGameLaunchFirstTime))
        firstLaunchSetUp(today->getDay(), today->getMonth(), today->getYear(),
                         today->getNoofDays(today->getMonth() + 1));

    store.setFloat(keys::Scale_Ratio, 1.0f);
    store.flush();
    store.setBool(keys::Ad_Gravity_Bottom, true);
    store.flush();

    // The engine's canvas is always 1024 x 768 with exact fit; only the frame rate is ours to set.
    eng::launch::mark("store set-up");
    eng::Director& director = eng::Director::get();
    gViewAttached = true;
    director.setAnimationInterval(1.0 / 60);
    director.runScene(routes::splash());
    eng::launch::mark("splash scene");
    return true;
}

void GameApplication::firstLaunchSetUp(int day, int month0to11, int year, int daysInMonth) {
    eng::Store& store = eng::Store::get();
    store.setInt(keys::TotalCoinsInGame, 0);
    store.flush();
    store.setInt(keys::RemainingMinigameToPlay, 6);
    for (int n = 1; n <= 6; ++n) {
        store.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, n), 0);
        store.flush();
    }
    store.setBool(keys::isGameLaunchFirstTime, true);
    store.flush();
    store.setInt(keys::RewardDate, day);
    store.setInt(keys::RewardMonth, month0to11);
    store.setInt(keys::RewardYear, year);
    store.setInt(keys::CurrentLevel, 1);
    store.setInt(keys::NoofDay, 0);

    // Five bonus days from today, running on into the next month.
    int lastDay = day;
    for (int k = 0; k < kWindowDays; ++k) {
        const int d = day + k <= daysInMonth ? day + k : day + k - daysInMonth;
        store.setBool(numberedKey(keys::isRewardsOpenToday_D, d), false);
        store.setInt(numberedKey(keys::isEnabled_D, d), k);
        lastDay = d;
    }
    store.setInt(keys::LastDate, lastDay);
    store.flush();
}

void GameApplication::onEnterBackground() {
    eng::Director::get().stopAnimation();
    // With sound off the volumes are already 0.0 and must stay so.
    if (gameState().music == 1) {
        eng::Audio::get().setMusicVolume(kSoundOff);
        eng::Audio::get().setEffectsVolume(kSoundOff);
    }
}

void GameApplication::onEnterForeground() {
    eng::Director::get().startAnimation();
    if (gameState().music == 1) {
        eng::Audio::get().setMusicVolume(kSoundOn);
        eng::Audio::get().setEffectsVolume(kSoundOn);
    }
}

int marbleglen_libraryLoaded() {
    gBridgeVersion = kBridgeVersion;
    return gBridgeVersion;
}

int marbleglen_bridgeVersion() { return gBridgeVersion; }

void marbleglen_surfaceCreated(int width, int height) {
    if (gViewAttached) {
        // Our engine rebuilds its GL state on its own; the game only hears that it is back.
        eng::notify::post("event_come_to_foreground");
        return;
    }
    eng::Director::get().setFrameSize(width, height);
    gApp = std::make_unique<GameApplication>();
    gApp->run();
}

GameApplication* gameApplication() { return gApp.get(); }

void resetGameApplication() {
    gApp.reset();
    gViewAttached = false;
}
