// The texture cache and picture files: placeholders for missing or broken files, pictures under keys,
// emptying the cache while sprites still show their pictures, and file names as artists write them.
#include "pictures.h"
#include "support/harness.h"

#include <engine/files.h>
#include <engine/log.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace pt;

namespace {

// Checks which texture the cache hands out for a name or key, and what sprites made from it then
// show. Pictures come either from memory, added under a key, or from PNG files written to a
// temporary folder that is registered as an override folder. Results are read from the cache and
// the sprite, from a screenshot and, for failed loads, from the engine's log. The counter here
// counts log lines, so a name that appears twice in one line adds one.
int logLinesMentioning(const std::string& s) {
    int n = 0;
    for (const auto& l : eng::logLines()) n += l.find(s) != std::string::npos;
    return n;
}

// The process id keeps test runs side by side out of each other's folders, and clearing first
// drops leftovers of an earlier run with the same id. The caller removes the folder.
std::string freshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("marbleglen-art-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(TextureCache, MissingAndBrokenPicturesGiveAPlaceholderAndOneLogLine) {
    mgtest::Harness hs;
    const std::string art = freshDir("broken");
    { std::ofstream(art + "/broken cup.png") << "this is not a picture"; }
    eng::Files::get().addOverrideDir(art);
    auto* screen = runEmptyScreen();

    // One name has no file at all, the other a file that holds plain text. Both must end in the
    // same kind of 32 by 32 placeholder and not in null.
    for (std::string name : {"no such teapot.png", "broken cup.png"}) {
        eng::Texture* t = eng::TextureCache::get().load(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isPlaceholder()) << name;
        EXPECT_EQ(t->size(), eng::Size(32, 32));
        EXPECT_EQ(eng::TextureCache::get().load(name), t) << "asked again, the same placeholder";
        auto* s = eng::Sprite::create(name);
        EXPECT_EQ(s->pictureName(), name);
        EXPECT_EQ(s->contentSize(), eng::Size(32, 32));
        // By now the picture has been asked for three times, twice through load and once by the
        // sprite, yet one line is logged: the placeholder is cached like a picture.
        EXPECT_EQ(logLinesMentioning(name), 1) << name;
        s->setPosition(300, 300);
        screen->addChild(s);
    }
    hs.frames(1);
    // The checker is magenta and white: red and blue are always full.
    RGB c = at(hs.screenshot(), {294, 306});
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.b, 255);
    std::filesystem::remove_all(art);
}

TEST(TextureCache, PicturesUnderKeysAreFoundReplacedAndRemoved) {
    mgtest::Harness hs;
    auto& cache = eng::TextureCache::get();
    // Later counts are taken relative to this, so the test does not depend on the cache starting
    // empty.
    const size_t before = cache.count();
    EXPECT_EQ(cache.find("key_name"), nullptr);
    eng::Texture* first = cache.add("key_name", solid(40, 20, {255, 0, 0, 255}));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isPlaceholder());
    EXPECT_EQ(cache.find("key_name"), first);
    EXPECT_EQ(cache.count(), before + 1);

    auto* screen = runEmptyScreen();
    auto* old = eng::Sprite::create("key_name");
    EXPECT_EQ(old->texture(), first);
    EXPECT_EQ(old->contentSize(), eng::Size(40, 20));
    EXPECT_EQ(old->pictureName(), "key_name");
    old->setPosition(200, 384);
    screen->addChild(old);

    // Adding under a used key replaces the entry, so the count stays. The sprite made earlier goes
    // on with the red picture.
    eng::Texture* second = cache.add("key_name", solid(60, 60, {0, 0, 255, 255}));
    EXPECT_EQ(cache.find("key_name"), second);
    EXPECT_EQ(cache.count(), before + 1);
    auto* fresh = eng::Sprite::create("key_name");
    EXPECT_EQ(fresh->contentSize(), eng::Size(60, 60));
    fresh->setPosition(600, 384);
    screen->addChild(fresh);

    cache.remove("key_name");
    EXPECT_EQ(cache.find("key_name"), nullptr);
    cache.add("other", solid(8, 8, {0, 255, 0, 255}));
    cache.removeAll();
    EXPECT_EQ(cache.count(), 0u);

    // Sprites keep the pictures they were made with, through the cache being emptied.
    hs.frames(2);
    eng::Image shot = hs.screenshot();
    EXPECT_TRUE(at(shot, {200, 384}).near(kRed)) << at(shot, {200, 384});
    EXPECT_TRUE(at(shot, {600, 384}).near(kBlue)) << at(shot, {600, 384});
}

TEST(TextureCache, SetTextureSwapsPictureSizeAndRect) {
    mgtest::Harness hs;
    auto& cache = eng::TextureCache::get();
    cache.add("small", solid(10, 10, {255, 0, 0, 255}));
    cache.add("wide", solid(120, 30, {0, 0, 255, 255}));
    auto* s = eng::Sprite::create("small");
    // A 5 by 5 crop is set first to show that setTexture drops it: the rectangle becomes the whole
    // 120 by 30 picture.
    s->setTextureRect({0, 0, 5, 5});
    s->setTexture("wide");
    EXPECT_EQ(s->pictureName(), "wide");
    EXPECT_EQ(s->contentSize(), eng::Size(120, 30));
    EXPECT_EQ(s->textureRect(), eng::Rect(0, 0, 120, 30));
    EXPECT_EQ(s->anchor(), eng::Vec2(0.5f, 0.5f));
    auto* empty = eng::Sprite::create();
    EXPECT_EQ(empty->texture(), nullptr);
    EXPECT_EQ(empty->contentSize(), eng::Size(0, 0));
}

// Artists name files with spaces, brackets and parentheses; those names are used as they stand.
TEST(TextureCache, PictureNamesWithSpacesAndBracketsLoadFromTheOverrideFolder) {
    mgtest::Harness hs;
    const std::string art = freshDir("names");
    struct Case { std::string name; eng::Color4 colour; RGB want; };
    const Case cases[] = {
        {"Other button.png", {255, 0, 0, 255}, kRed},
        {"cup (2).png", {0, 255, 0, 255}, kGreen},
        {"bow [red].png", {0, 0, 255, 255}, kBlue},
        {"plate (big) [1] copy.png", {255, 255, 255, 255}, kWhite},
    };
    for (const Case& c : cases) ASSERT_TRUE(solid(50, 40, c.colour).savePNG(art + "/" + c.name)) << c.name;
    // The folder must be registered before the first create, because a name that fails to load
    // stays cached as a placeholder.
    eng::Files::get().addOverrideDir(art);
    auto* screen = runEmptyScreen();
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* s = eng::Sprite::create(cases[i].name);
        // A failed load still gives a usable texture, so a null check would not notice it.
        ASSERT_FALSE(s->texture()->isPlaceholder()) << cases[i].name;
        EXPECT_EQ(s->contentSize(), eng::Size(50, 40)) << cases[i].name;
        EXPECT_EQ(s->pictureName(), cases[i].name);
        s->setPosition(150 + 200.0f * i, 384);
        screen->addChild(s);
    }
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(at(shot, {150 + 200.0f * i, 384}).near(cases[i].want)) << cases[i].name;
    std::filesystem::remove_all(art);
}

}  // namespace
