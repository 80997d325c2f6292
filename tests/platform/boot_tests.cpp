// Booting and shutting down: seams from the configuration and the environment, a restart on the same
// data folder, and the frame size.
#include "pictures.h"
#include "support/harness.h"

#include <engine/device.h>
#include <engine/files.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace pt;

namespace {

// Boots the engine through the test harness and checks what the boot settings, a restart and the
// environment lead to. Each test builds a harness, which boots the engine, and then reads the
// engine's global objects or a screenshot. Settings must be in place before the harness is built,
// whether passed as options or set in the environment. The class here adds a restart with the
// harness's own stored options, so that one test can boot twice on one data folder.
class Restartable : public mgtest::Harness {
public:
    using Harness::Harness;
    void restart() { rebootEngine(options_); }
};

TEST(Boot, SeamsComeFromTheBootOptions) {
    mgtest::BootOptions o;
    o.language = "fr";
    o.windowWidth = 640;
    o.windowHeight = 480;
    o.year = 2025, o.month = 12, o.day = 24;
    mgtest::Harness hs(o);
    ASSERT_TRUE(eng::engine::isBooted());
    EXPECT_EQ(eng::device::language(), "fr");
    // std::tm counts years from 1900 and months from 0, hence the 1900 and 1 added before
    // comparing with the options.
    std::tm t = eng::device::localTime();
    EXPECT_EQ(t.tm_year + 1900, 2025);
    EXPECT_EQ(t.tm_mon + 1, 12);
    EXPECT_EQ(t.tm_mday, 24);
    EXPECT_EQ(eng::Files::get().writableDir(), hs.dataDir());
    EXPECT_EQ(eng::Store::get().path(), hs.dataDir() + "/marbleglen.store");
    EXPECT_EQ(eng::Director::get().framePixelWidth(), 640);
    EXPECT_EQ(eng::Director::get().framePixelHeight(), 480);
    EXPECT_EQ(hs.screenshot().width, 640);
}

TEST(Boot, RestartKeepsFlushedValuesAndDrawsAgain) {
    // Declared outside the block because the harness is gone by the time the folder is looked for.
    std::string dir;
    {
        Restartable hs;
        dir = hs.dataDir();
        hs.store().setInt("kept", 7);
        // No frame runs between this flush and the restart, so the value has to reach the disk by
        // shutdown at the latest.
        ASSERT_TRUE(hs.store().flush());
        hs.restart();
        ASSERT_TRUE(eng::engine::isBooted());
        EXPECT_EQ(hs.store().getInt("kept"), 7);
        EXPECT_EQ(hs.dataDir(), dir);
        // Textures from before the restart are gone; new ones draw on the new renderer.
        EXPECT_EQ(eng::TextureCache::get().count(), 0u);
        // The scene, picture and sprite are all built after the restart, since the texture cache
        // starts empty again.
        auto* screen = runEmptyScreen();
        eng::TextureCache::get().add("red", solid(50, 50, {255, 0, 0, 255}));
        auto* s = eng::Sprite::create("red");
        s->setPosition(512, 384);
        screen->addChild(s);
        hs.frames(1);
        EXPECT_TRUE(at(hs.screenshot(), {512, 384}).near(kRed));
    }
    EXPECT_FALSE(eng::engine::isBooted());
    EXPECT_FALSE(std::filesystem::exists(dir)) << "the harness removes the folder it made";
}

TEST(Boot, ArtFoldersFromTheEnvironmentAreSearchedBeforeThePack) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    const auto base = std::filesystem::temp_directory_path() / ("mg-env-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "one");
    std::filesystem::create_directories(base / "two");
    // Saved in the second folder only, so finding it proves that the search goes on past the first
    // entry of the colon-separated list. The uneven 12 by 34 size identifies the picture.
    ASSERT_TRUE(solid(12, 34, {0, 255, 0, 255}).savePNG((base / "two" / "only in two.png").string()));
    std::string list = (base / "one").string() + ":" + (base / "two").string();
    ::setenv("MARBLEGLEN_ART_DIR", list.c_str(), 1);
    {
        mgtest::Harness hs;
        eng::Texture* t = eng::TextureCache::get().load("only in two.png");
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->size(), eng::Size(12, 34));
    }
    ::unsetenv("MARBLEGLEN_ART_DIR");
    std::filesystem::remove_all(base);
}

TEST(Boot, HarnessInputArrivesInDesignUnitsAtAnyWindowSize) {
    struct Recorder : eng::Layer {
        std::vector<std::pair<char, eng::Vec2>> seen;
        void onTouchesBegan(const std::vector<eng::Touch>& t) override { seen.push_back({'d', t[0].location}); }
        void onTouchesMoved(const std::vector<eng::Touch>& t) override { seen.push_back({'m', t[0].location}); }
        void onTouchesEnded(const std::vector<eng::Touch>& t) override { seen.push_back({'u', t[0].location}); }
        void onBackKey() override { seen.push_back({'b', {}}); }
    };
    mgtest::BootOptions o;
    // 800 by 700 is not the 4:3 shape of the 1024 by 768 design, so the axes scale differently:
    // 0.78 across and 0.91 up.
    o.windowWidth = 800;
    o.windowHeight = 700;
    mgtest::Harness hs(o);
    auto* rec = new Recorder();
    rec->init();
    rec->autorelease();
    rec->setTouchEnabled(true);
    rec->setBackKeyEnabled(true);
    auto* scene = eng::Scene::create();
    scene->addChild(rec);
    eng::Director::get().runScene(scene);
    hs.frames(1);
    hs.tap(100, 200);
    // Two steps give moves at the halfway point (400, 350) and at the end (500, 400), where the
    // release follows.
    hs.drag(300, 300, 500, 400, 2);
    hs.back();
    const std::vector<std::pair<char, eng::Vec2>> want = {
        {'d', {100, 200}}, {'u', {100, 200}}, {'d', {300, 300}}, {'m', {400, 350}}, {'m', {500, 400}}, {'u', {500, 400}}, {'b', {}}};
    // Stops the test on a different count, as the loop indexes both lists by the same i.
    ASSERT_EQ(rec->seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rec->seen[i].first, want[i].first) << i;
        // One window pixel covers 1024 / 800 = 1.28 design units across and 768 / 700 = 1.10 up,
        // so 1.5 allows an error of one pixel.
        EXPECT_NEAR(rec->seen[i].second.x, want[i].second.x, 1.5f) << i;
        EXPECT_NEAR(rec->seen[i].second.y, want[i].second.y, 1.5f) << i;
    }
}

}  // namespace
