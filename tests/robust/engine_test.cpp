// The engine's own guards: pictures sized from their headers before decoding, a photo written whole or
// not at all, fonts closed with the engine, and no touch point through a transform that cannot be
// inverted.
#include "media/media_fixture.h"
#include "support/play.h"

#include <engine/director.h>
#include <engine/files.h>
#include <engine/image.h>
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/log.h>
#include <engine/menu.h>
#include <engine/texture.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A booted engine and a scratch folder searched before the pack, as the media tests have them.
using EngineGuards = mediatest::MediaTest;

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(v) + le16(v >> 16); }

// A PNG header and nothing of the pixels: enough for the size check, never for a decoder.
std::string pngClaiming(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) +
           std::string(40, '\0');
}
std::string jpegClaiming(uint32_t w, uint32_t h) {
    std::string app0("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    return app0 + std::string("\xff\xc0\0\x11\x08", 5) + char(h >> 8) + char(h) + char(w >> 8) + char(w) +
           std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10) + std::string(32, '\0');
}
// A GIF whose screen is one pixel but whose first image claims to be enormous.
std::string gifImageClaiming(uint32_t w, uint32_t h) {
    return std::string("GIF89a", 6) + le16(1) + le16(1) + std::string("\0\0\0", 3) +
           std::string("\x21\xf9\x04\x01\0\0\0\0", 8) + "," + le16(0) + le16(0) + le16(w) + le16(h) + std::string("\0\x02\x02\x44\x01\0;", 7);
}
std::string bmpClaiming(uint32_t w, uint32_t h) {
    return "BM" + le32(70) + le32(0) + le32(54) + le32(40) + le32(w) + le32(h) + std::string(40, '\0');
}
std::string webpClaiming(uint32_t w, uint32_t h) {   // the extended form: 24-bit width and height less one
    const uint32_t w1 = w - 1, h1 = h - 1;
    return "RIFF" + le32(30) + "WEBPVP8X" + le32(10) + std::string(4, '\0') +
           std::string{char(w1), char(w1 >> 8), char(w1 >> 16), char(h1), char(h1 >> 8), char(h1 >> 16)} +
           std::string(16, '\0');
}

// Pictures of every readable kind load; a header claiming more than the limit is refused before a
// decoder sees it (and so before it could ask for gigabytes); a kind without a readable header is not
// read at all.
TEST_F(EngineGuards, PicturesAreSizedFromTheirHeadersBeforeDecoding) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 90, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "real.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, (dir / "real.jpg").c_str(), 90), 0);
    ASSERT_EQ(SDL_SaveBMP(s, (dir / "real.bmp").c_str()), 0);
    SDL_FreeSurface(s);
    put("real.gif", std::string("GIF87a\x07\0\x03\0\x81\0\0\xc8\x1e\x5a\0\0\0\0\0\0\0\0\0,\0\0\0\0\x07\0\x03\0\0"
                                "\x08\x09\0\x01\x08\x1c\x48\xb0\xa0\xc1\x80\0;", 48));
    for (const char* name : {"real.png", "real.jpg", "real.bmp", "real.gif"}) {
        eng::Texture* t = eng::TextureCache::get().load(name);
        EXPECT_FALSE(t->isPlaceholder()) << name;
        EXPECT_EQ(t->width(), 7) << name;
        EXPECT_EQ(t->height(), 3) << name;
    }

    struct Refused {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Refused refused[] = {
        {"huge.png", pngClaiming(30000, 30000), "claims 30000 x 30000 pixels"},
        {"wide.png", pngClaiming(16385, 1), "claims 16385 x 1 pixels"},
        {"over.png", pngClaiming(4097, 4096), "claims 4097 x 4096 pixels"},
        {"huge.jpg", jpegClaiming(30000, 30000), "claims 30000 x 30000 pixels"},
        {"huge.gif", gifImageClaiming(60000, 60000), "claims 60000 x 60000 pixels"},
        {"huge.bmp", bmpClaiming(20000, 20000), "claims 20000 x 20000 pixels"},
        {"huge.webp", webpClaiming(16384, 16384), "claims 16384 x 16384 pixels"},
        {"picture.tga", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x20\x08", 18) + std::string(1024, '\x7f'),
         "not a PNG, JPEG, GIF, BMP or WebP picture"},
        {"at-the-limit.png", pngClaiming(4096, 4096), "broken picture \"at-the-limit.png\""},
    };
    for (const Refused& r : refused) {
        put(r.name, r.bytes);
        EXPECT_TRUE(eng::TextureCache::get().load(r.name)->isPlaceholder()) << r.name;
        EXPECT_GT(logMentions(r.said), 0) << r.name << ": " << (eng::logLines().empty() ? "" : eng::logLines().back());
    }
    // The drawing pad reads the photo back through the same check.
    EXPECT_TRUE(eng::Image::loadPNG((dir / "huge.png").string()).empty());
    EXPECT_EQ(eng::Image::loadPNG((dir / "real.png").string()).width, 7);
}

// The photo is encoded whole in memory and then put in place like the store: a run killed while
// saving leaves the last photo or the new one, and a save that cannot be made leaves the last one.
// Its temporary file has a name of its own, so nothing left in the folder under any name (a folder
// named like the photo with ".tmp" or ".part" after it, full of files) stands in the next photo's way.
TEST_F(EngineGuards, APhotoIsWrittenWholeOrNotAtAll) {
    eng::Image red;
    red.width = 64;
    red.height = 48;
    red.rgba.assign(size_t(64) * 48 * 4, 255);
    const std::string path = (dir / "Image_Save.png").string();
    auto leftBeside = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    };
    ASSERT_TRUE(red.savePNG(path, false));
    EXPECT_EQ(leftBeside(), std::vector<std::string>{"Image_Save.png"}) << "no temporary file is left behind";
    EXPECT_EQ(eng::Image::loadPNG(path).width, 64);

    for (const char* blocker : {".tmp", ".part", ".part.tmp"}) fs::create_directories(path + blocker + "/inside");
    red.width = 32;
    red.rgba.resize(size_t(32) * 48 * 4);
    ASSERT_TRUE(red.savePNG(path, false));
    EXPECT_EQ(eng::Image::loadPNG(path).width, 32);
    EXPECT_EQ(leftBeside().size(), 4u);

    // The folder gone from under it (a plain file in its place): nothing is written, the last photo stays.
    const auto before = eng::Files::read(path);
    ASSERT_TRUE(before);
    const fs::path away = dir.string() + ".away";
    fs::rename(dir, away);
    std::ofstream(dir) << "not a folder";
    red.width = 16;
    red.rgba.resize(size_t(16) * 48 * 4);
    EXPECT_FALSE(red.savePNG(path, false));
    fs::remove(dir);
    fs::rename(away, dir);
    EXPECT_EQ(eng::Files::read(path), before);
}

// Every font the labels opened is closed with the engine (leak checks see none left), and a label
// after the next boot opens its font afresh.
TEST_F(EngineGuards, FontsCloseWithTheEngineAndOpenAgainAfterABoot) {
    auto drawLabel = [&] {
        eng::Scene* scene = eng::Scene::create();
        eng::Label* l = eng::Label::create("Tea for three", "Babycakes", 40);
        l->setPosition(512, 384);
        scene->addChild(l);
        eng::Director& d = eng::Director::get();
        if (d.runningScene()) d.replaceScene(scene);
        else d.runScene(scene);
        h->frames(1);
        const eng::Image shot = h->screenshot();
        int lit = 0;
        for (int x = 300; x < 724; ++x) lit += (shot.pixel(x, 384) >> 8) != 0;
        return lit;
    };
    EXPECT_GT(drawLabel(), 20);
    EXPECT_EQ(TTF_WasInit(), 1);
    h.reset();
    EXPECT_EQ(TTF_WasInit(), 0) << "a font or SDL_ttf itself outlived the engine";
    h = std::make_unique<mediatest::MediaHarness>();
    EXPECT_GT(drawLabel(), 20);
}

// A transform that flattens the plane or holds a NaN cannot take a point back: it says so, and no
// touch reaches a layer under it, neither an all-at-once screen nor a menu item.
TEST_F(EngineGuards, NoTouchPointThroughATransformThatCannotBeInverted) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE((eng::Affine{2, 0, 0, 3, 5, 7}).invertible());
    for (const eng::Affine a : {eng::Affine{0, 0, 0, 1, 0, 0}, eng::Affine{1, 2, 2, 4, 0, 0}, eng::Affine{nan, 0, 0, 1, 0, 0},
                                eng::Affine{1, 0, 0, inf, 0, 0}, eng::Affine{1, 0, 0, 1, nan, 0}, eng::Affine{1e-30f, 0, 0, 1e-30f, 0, 0}}) {
        EXPECT_FALSE(a.invertible()) << a.a << " " << a.d << " " << a.tx;
        const eng::Affine i = a.inverse();
        EXPECT_TRUE(std::isfinite(i.a) && std::isfinite(i.d) && std::isfinite(i.tx) && std::isfinite(i.ty));
    }

    struct Screen : mgtest::CountingScreen<Screen> {
        const char* className() const override { return "Screen"; }
    };
    for (const float scale : {0.0f, nan, inf}) {
        Screen* screen = mgtest::showScreen<Screen>(*h);
        int pressed = 0;
        auto* item = eng::MenuItemImage::create("Main_play.png", "Main_play.png", [&](eng::MenuItem*) { ++pressed; });
        item->setPosition(512, 384);
        screen->addChild(eng::Menu::create({item}));
        h->frames(1);
        eng::Scene* scene = eng::Director::get().runningScene();
        scene->setScaleY(scale);
        EXPECT_FALSE(screen->canReachFromWorld());
        h->tap(512, 384);
        h->drag(100, 100, 900, 700);
        EXPECT_EQ(screen->touches, 0) << scale;
        EXPECT_EQ(pressed, 0) << scale;
        scene->setScaleY(1);
        h->tap(100, 100);
        h->tap(512, 384);
        EXPECT_EQ(screen->touches, 1) << scale << ": touches are back";
        EXPECT_EQ(pressed, 1) << scale;
    }
}

}  // namespace
