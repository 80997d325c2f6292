// Decoding ahead of need: a screen's listed pictures and effects are ready before it asks for them,
// what the running screen is not known to use is let go, and a recording run writes the lists.
#include "pictures.h"
#include "support/harness.h"

#include <engine/audio.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include "preload.h"
#include "texture_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace pt;
namespace fs = std::filesystem;

namespace {

// A screen layer known by the name its lists use.
class NamedScreen : public eng::Layer {
public:
    explicit NamedScreen(std::string name) : name_(std::move(name)) {}
    const char* className() const override { return name_.c_str(); }

private:
    std::string name_;
};

class PreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
        art = fs::temp_directory_path() / ("mg-preload-" + std::to_string(::getpid()));
        fs::remove_all(art);
        fs::create_directories(art);
        eng::Files::get().addOverrideDir(art.string());
        // Pictures of the sizes a screen is made of: a background and a button.
        ASSERT_TRUE(solid(1024, 768, {20, 120, 200, 255}).savePNG((art / "first_bg.png").string()));
        ASSERT_TRUE(solid(120, 80, {250, 200, 0, 128}).savePNG((art / "first_button.png").string()));
        ASSERT_TRUE(solid(64, 64, {0, 200, 0, 255}).savePNG((art / "later_star.png").string()));
        ASSERT_TRUE(solid(1024, 768, {200, 20, 20, 255}).savePNG((art / "other_bg.png").string()));
    }
    void TearDown() override {
        eng::preload::stop();
        eng::Files::get().clearOverrideDirs();
        fs::remove_all(art);
    }

    // Starts the preloader on a list written here (its other start, at boot, reads the pack's).
    void lists(const std::string& text, const std::string& record = "") {
        const fs::path file = art / "lists.txt";
        std::ofstream(file) << text;
        eng::preload::start(file.string(), record);
        // However long making a texture takes here, every listed picture is made one ahead (the goal
        // that keeps large ones for the frame that needs them has a test of its own).
        eng::preload::setAheadFrameGoal(1e6);
    }

    eng::Layer* show(const std::string& name) {
        auto* scene = eng::Scene::create();
        auto* layer = new NamedScreen(name);
        layer->init();
        layer->autorelease();
        scene->addChild(layer);
        eng::Director& d = eng::Director::get();
        if (d.runningScene()) d.replaceScene(scene);
        else d.runScene(scene);
        return layer;
    }

    // Frames until the worker has handed over everything and its textures are made.
    void settle() {
        for (int i = 0; i < 40; ++i) {
            eng::preload::waitForWorker();
            h.frames(1);
        }
    }

    // Stripes 48 rows high in four colours: a texture filled in bands shows every row where it belongs.
    static constexpr RGB kStripes[4] = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {250, 250, 10}};
    bool saveStriped() {
        eng::Image striped = solid(1024, 768, {0, 0, 0, 255});
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const RGB& c = kStripes[(y / 48) % 4];
                uint8_t* p = striped.at(x, y);
                p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b);
            }
        return striped.savePNG((art / "striped.png").string());
    }
    // The striped screen, built on the texture `made` ahead, shows every stripe where it belongs.
    void showsStriped(eng::Texture* made) {
        eng::Layer* screen = show("Striped");
        auto* sprite = eng::Sprite::create("striped.png");
        EXPECT_EQ(sprite->texture(), made);
        sprite->setPosition(512, 384);
        screen->addChild(sprite);
        h.frames(1);
        const eng::Image shot = h.screenshot();
        for (int stripe = 0; stripe < 16; ++stripe) {
            SCOPED_TRACE(stripe);
            const float designY = 768.0f - float(stripe * 48 + 24);
            EXPECT_TRUE(at(shot, {700, designY}).near(kStripes[stripe % 4])) << at(shot, {700, designY});
        }
    }

    mgtest::Harness h;
    fs::path art;
};

constexpr const char* kLists =
    "# a hub and the screen after it\n"
    "screen Hub\n"
    "next First\n"
    "enter picture 1024 768 other_bg.png\n"
    "screen First\n"
    "next Hub\n"
    "enter picture 1024 768 first_bg.png\n"
    "enter picture 120 80 first_button.png\n"
    "later picture 64 64 later_star.png\n"
    "later sound Other button.mp3\n";

TEST_F(PreloadTest, TheNextScreensFirstPicturesAreTexturesBeforeItIsBuilt) {
    lists(kLists);
    show("Hub");
    settle();
    eng::TextureCache& cache = eng::TextureCache::get();
    eng::Texture* bg = cache.find("first_bg.png");
    ASSERT_NE(bg, nullptr) << "the screen after the hub uses it on its first frame";
    EXPECT_NE(cache.find("first_button.png"), nullptr);
    EXPECT_EQ(cache.find("later_star.png"), nullptr) << "only the next screen's first frame is made ahead";
    EXPECT_FALSE(bg->isPlaceholder());
    EXPECT_TRUE(bg->isOpaque());
    EXPECT_FALSE(cache.find("first_button.png")->isOpaque()) << "half see-through";
    EXPECT_GE(eng::preload::stats().uploadedAhead, 2u);

    // The screen is built on the textures made ahead, and shows its pictures.
    eng::Layer* first = show("First");
    auto* sprite = eng::Sprite::create("first_bg.png");
    sprite->setPosition(512, 384);
    first->addChild(sprite);
    EXPECT_EQ(sprite->texture(), bg);
    h.frames(1);
    EXPECT_TRUE(at(h.screenshot(), {512, 384}).near({20, 120, 200}));

    // Now on its own screen, what it uses later is decoded too, and its effects.
    settle();
    EXPECT_NE(cache.find("later_star.png"), nullptr);
    if (eng::Audio::get().cachedEffects() == 0 && eng::engine::config().audio)
        ADD_FAILURE() << "the listed effect is decoded before its first play";
}

TEST_F(PreloadTest, ALargePictureMadeATextureAheadArrivesWhole) {
    ASSERT_TRUE(saveStriped());
    lists("screen Hub\nnext Striped\nscreen Striped\nenter picture 1024 768 striped.png\n");
    show("Hub");
    settle();
    eng::Texture* made = eng::TextureCache::get().find("striped.png");
    ASSERT_NE(made, nullptr) << "made ahead";
    EXPECT_EQ(made->size(), eng::Size(1024, 768));

    showsStriped(made);
}

TEST_F(PreloadTest, APictureTooLargeToMakeInALightFrameWaitsDecodedForTheFrameThatNeedsIt) {
    lists(kLists);
    eng::preload::setAheadFrameGoal(eng::preload::kAheadFrameGoalMs);
    eng::preload::setReserveWhileUnder(0);   // an entry frame with no room to make its empty textures
    eng::TextureCache& cache = eng::TextureCache::get();
    show("Hub");
    settle();
    EXPECT_NE(cache.find("first_button.png"), nullptr) << "small: made ahead";
    EXPECT_EQ(cache.find("first_bg.png"), nullptr) << "a full-screen texture alone would pass the frame's goal";
    EXPECT_GE(eng::preload::stats().waitingBytes, size_t(1024 * 768 * 4)) << "but it is decoded";

    eng::Layer* first = show("First");
    auto* sprite = eng::Sprite::create("first_bg.png");
    sprite->setPosition(512, 384);
    first->addChild(sprite);
    EXPECT_EQ(eng::preload::stats().taken, 1u) << "handed over decoded";
    EXPECT_EQ(sprite->texture()->size(), eng::Size(1024, 768));
    h.frames(1);
    EXPECT_TRUE(at(h.screenshot(), {512, 384}).near({20, 120, 200}));
}

TEST_F(PreloadTest, TheEntryFrameMakesTheEmptyTexturesALargePictureOnItsWayIsFilledIntoAndItArrivesWhole) {
    ASSERT_TRUE(saveStriped());
    // The hub's own large picture (a pop-up it opens later) and the next screen's background.
    lists("screen Hub\nnext Striped\nlater picture 1024 768 other_bg.png\n"
          "screen Striped\nenter picture 1024 768 striped.png\n");
    // The real goal for textures made ahead, which a full-screen texture made from nothing would pass.
    eng::preload::setAheadFrameGoal(eng::preload::kAheadFrameGoalMs);
    eng::preload::setReserveWhileUnder(1e6);
    show("Start");   // the launch's first frame is left alone
    h.frames(1);
    eng::Layer* hub = show("Hub");
    h.frames(1);   // the hub's entry frame
    EXPECT_EQ(eng::TextureInternal::spareCount(1024, 768), 2) << "one for each picture on its way";
    settle();
    eng::TextureCache& cache = eng::TextureCache::get();
    eng::Texture* popup = cache.find("other_bg.png");
    eng::Texture* made = cache.find("striped.png");
    ASSERT_NE(popup, nullptr) << "filled ahead into its empty texture";
    ASSERT_NE(made, nullptr) << "filled ahead into its empty texture";
    EXPECT_FALSE(eng::TextureInternal::hasSpare(1024, 768)) << "both spares were filled";
    EXPECT_EQ(eng::preload::stats().taken, 0u) << "nothing was left for the frame that needs it";

    // The hub's pop-up shows its own picture.
    auto* over = eng::Sprite::create("other_bg.png");
    over->setPosition(512, 384);
    hub->addChild(over);
    h.frames(1);
    EXPECT_TRUE(at(h.screenshot(), {512, 384}).near({200, 20, 20}));

    showsStriped(made);
}

TEST_F(PreloadTest, TheFirstScreensFirstPicturesAreDecodedBeforeItRuns) {
    lists(std::string("first First\n") + kLists);
    eng::preload::waitForWorker();   // as the window and GL would start meanwhile
    EXPECT_EQ(eng::preload::stats().taken, 0u);
    eng::Layer* first = show("First");
    auto* sprite = eng::Sprite::create("first_bg.png");
    sprite->setPosition(512, 384);
    first->addChild(sprite);
    EXPECT_EQ(eng::preload::stats().taken, 1u) << "handed over, not decoded on the game thread";
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(sprite->texture()->size(), eng::Size(1024, 768));
    h.frames(1);
    EXPECT_TRUE(at(h.screenshot(), {512, 384}).near({20, 120, 200}));
}

// The worker reads the lists while the window and GL start; whatever the game thread asks before
// they are in waits for them rather than going without.
TEST_F(PreloadTest, WhatIsAskedForBeforeTheListsAreReadWaitsForThem) {
    lists(std::string("first First\n") + kLists);
    int w = 0, hgt = 0;
    ASSERT_TRUE(eng::preload::knownSize("first_button.png", w, hgt));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(hgt, 80);
    eng::preload::stop();
    lists(std::string("first First\n") + kLists);
    eng::Layer* first = show("First");
    auto* sprite = eng::Sprite::create("first_bg.png");   // at once: the worker may still be reading
    first->addChild(sprite);
    EXPECT_EQ(eng::preload::stats().taken, 1u) << "the worker's decode, not one of the game thread's own";
    EXPECT_EQ(eng::preload::stats().listedScreens, 2u);
    EXPECT_EQ(sprite->texture()->size(), eng::Size(1024, 768));
}

// Two screens after the hub whose first frames do not both fit the pictures kept ahead.
std::string twoLargeNextScreens() {
    const int side = int(std::sqrt(double(eng::preload::kAheadBytes) * 0.6 / 4));   // 60 % of the budget each
    const std::string size = std::to_string(side) + " " + std::to_string(side);
    return "screen Hub\nnext A\nnext B\n"
           "screen A\nnext Hub\nenter picture " + size + " first_bg.png\n"
           "screen B\nnext Hub\nenter picture " + size + " other_bg.png\n";
}

TEST_F(PreloadTest, ThePicturesKeptAheadStayInTheBudgetAndServeTheScreenNotRunYetFirst) {
    lists(twoLargeNextScreens());
    eng::TextureCache& cache = eng::TextureCache::get();
    show("Hub");
    settle();
    EXPECT_NE(cache.find("first_bg.png"), nullptr) << "A came first when recorded";
    EXPECT_EQ(cache.find("other_bg.png"), nullptr) << "B does not fit beside it";

    eng::Layer* a = show("A");
    a->addChild(eng::Sprite::create("first_bg.png"));
    settle();
    show("Hub");
    settle();
    // Back on the hub, B has not run yet and A just did: B's picture is made ahead, and A's, a texture
    // nothing shows, is let go, as both would not fit.
    EXPECT_NE(cache.find("other_bg.png"), nullptr);
    EXPECT_EQ(cache.find("first_bg.png"), nullptr);
}

TEST_F(PreloadTest, ANewScreenLetsGoOfWhatNothingShowsAndItDoesNotUse) {
    lists(kLists);
    eng::Layer* first = show("First");
    auto* shown = eng::Sprite::create("later_star.png");
    first->addChild(shown);
    eng::TextureCache::get().add("kept under a key", solid(8, 8, {1, 2, 3, 255}));
    eng::TextureCache::get().load("unlisted.png");   // missing: its placeholder stays, it is tiny
    settle();
    ASSERT_NE(eng::TextureCache::get().find("first_button.png"), nullptr);

    // A screen nobody listed: the first screen's pictures go once its scene is gone...
    eng::Strong<eng::Sprite> keep(shown);
    show("Unlisted");
    settle();
    eng::TextureCache& cache = eng::TextureCache::get();
    EXPECT_EQ(cache.find("first_bg.png"), nullptr);
    EXPECT_EQ(cache.find("first_button.png"), nullptr);
    // ...but a picture something still shows, one held under a key and a placeholder stay.
    EXPECT_NE(cache.find("later_star.png"), nullptr);
    EXPECT_NE(cache.find("kept under a key"), nullptr);
    EXPECT_NE(cache.find("unlisted.png"), nullptr);
    EXPECT_GE(eng::preload::stats().texturesLetGo, 2u);

    // A picture let go loads again when asked for.
    eng::Texture* again = cache.load("first_bg.png");
    EXPECT_FALSE(again->isPlaceholder());
    EXPECT_EQ(again->size(), eng::Size(1024, 768));
}

TEST_F(PreloadTest, APictureAskedForWhileTheWorkerHasItIsTheSameLoadedOnce) {
    lists(kLists);
    show("Hub");
    // Asked for at once, before the worker could be done: one texture, the real picture.
    eng::Texture* t = eng::TextureCache::get().load("first_bg.png");
    settle();
    EXPECT_EQ(eng::TextureCache::get().find("first_bg.png"), t);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->size(), eng::Size(1024, 768));
}

TEST_F(PreloadTest, ARecordingRunWritesWhatEachScreenUsedAndWhatCameNext) {
    const fs::path out = art / "recorded.txt";
    lists("", out.string());
    show("Hub");
    eng::TextureCache::get().load("other_bg.png");   // while the hub is built: its first frame
    h.frames(2);
    eng::Audio::get().playEffect("Other button.mp3");   // later on
    h.frames(1);
    show("First");
    eng::TextureCache::get().load("first_button.png");
    h.frames(1);
    eng::TextureCache::get().load("no such picture.png");   // missing pictures are not listed
    h.frames(1);
    eng::preload::stop();
    const std::string text = eng::Files::read(out.string()).value_or("");
    EXPECT_NE(text.find("screen Hub\nnext First\nenter picture 1024 768 other_bg.png\nlater sound Other button.mp3\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("screen First\nenter picture 120 80 first_button.png\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("no such picture"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfirst Hub\n"), std::string::npos) << "the screen that ran first\n" << text;

    // What was recorded reads back as lists: the hub makes the next screen's picture ahead.
    eng::TextureCache::get().removeAll();
    eng::preload::start(out.string(), "");
    show("Other");
    show("Hub");
    settle();
    EXPECT_NE(eng::TextureCache::get().find("first_button.png"), nullptr);
}

TEST_F(PreloadTest, ADamagedListIsToldOnceAndPicturesLoadWhenAskedFor) {
    for (const char* damaged : {"screen Hub\nenter picture wide tall first_bg.png\n",
                                "first\nscreen Hub\nenter picture 1024 768 first_bg.png\n"}) {
        SCOPED_TRACE(damaged);
        eng::preload::stop();
        eng::TextureCache::get().removeAll();
        lists(damaged);
        EXPECT_EQ(eng::preload::stats().listedScreens, 0u);
        show("Hub");
        h.frames(2);
        EXPECT_FALSE(eng::TextureCache::get().load("first_bg.png")->isPlaceholder());
    }
    int told = 0;
    for (const auto& l : eng::logLines()) told += l.find("preload list") != std::string::npos;
    EXPECT_EQ(told, 1) << "once, however often";
}

}  // namespace
