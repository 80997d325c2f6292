// Images in memory and as PNG files, and screenshots written and read back.
#include "pictures.h"
#include "support/harness.h"
#include "support/references.h"

#include <engine/sprite.h>
#include <engine/texture.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace pt;

namespace {

// Follows pixels along each path an image can take: written through at and read through pixel,
// saved and loaded as PNG, drawn as a texture and captured from the screen. The generated gradient
// feeds the memory and file tests and is also the sprite of the screenshot test. The reference
// test works on stripes instead, kept in a global that it alters step by step, so each comparison
// depends on the changes made before it and the order of its steps matters.
eng::Image gradient() {
    eng::Image img = solid(7, 5, {0, 0, 0, 0});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.at(x, y);
            // Over 7 by 5 pixels red peaks at 216 and green at 240, blue falls from 200 to 80 and
            // alpha from 255 to 35, so no channel wraps in its byte and no pixel is wholly zero.
            p[0] = uint8_t(x * 36), p[1] = uint8_t(y * 60), p[2] = uint8_t(200 - x * 20), p[3] = uint8_t(255 - x * 30 - y * 10);
        }
    return img;
}

TEST(Image, PixelReadsRgbaFromTheTopLeftAndNothingOutside) {
    eng::Image img = gradient();
    EXPECT_EQ(img.pixel(0, 0), 0x0000C8FFu);
    // At (2, 1) the gradient gives 72, 60, 160 and 255 - 60 - 10 = 185, packed with red in the top
    // byte and alpha in the lowest.
    EXPECT_EQ(img.pixel(2, 1), (72u << 24) | (60u << 16) | (160u << 8) | 185u);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {7, 0}, {0, 5}}) EXPECT_EQ(img.pixel(x, y), 0u) << x << "," << y;
    EXPECT_EQ(eng::Image{}.pixel(0, 0), 0u);
}

TEST(Image, PngRoundTripKeepsColoursAndAlphaOnlyWhenAsked) {
    const auto dir = std::filesystem::temp_directory_path();
    const eng::Image img = gradient();
    for (bool withAlpha : {true, false}) {
        std::string path = (dir / ("mg-roundtrip-" + std::to_string(withAlpha) + ".png")).string();
        ASSERT_TRUE(img.savePNG(path, withAlpha));
        eng::Image back = eng::Image::loadPNG(path);
        ASSERT_EQ(back.width, img.width);
        ASSERT_EQ(back.height, img.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // A file saved without alpha loads as opaque, so the expected value has its low
                // byte forced to 255 while the colours stay unscaled by the lost alpha.
                uint32_t want = withAlpha ? img.pixel(x, y) : (img.pixel(x, y) | 0xff);
                ASSERT_EQ(back.pixel(x, y), want) << "alpha " << withAlpha << " at " << x << "," << y;
            }
        std::filesystem::remove(path);
    }
}

TEST(Image, MissingOrBrokenFilesLoadEmptyAndEmptyImagesDoNotSave) {
    const auto dir = std::filesystem::temp_directory_path();
    std::string broken = (dir / "mg-broken.png").string();
    { std::ofstream(broken) << "\x89PNG but not really"; }
    EXPECT_TRUE(eng::Image::loadPNG(broken).empty());
    EXPECT_TRUE(eng::Image::loadPNG((dir / "mg-no-such-file.png").string()).empty());
    EXPECT_FALSE(eng::Image{}.savePNG((dir / "mg-empty.png").string()));
    EXPECT_FALSE(gradient().savePNG((dir / "no-such-folder" / "x.png").string()));
    std::filesystem::remove(broken);
}

TEST(Image, SavedScreenshotReadsBackAsTheSamePixels) {
    mgtest::BootOptions o;
    o.windowWidth = 320;
    o.windowHeight = 240;
    mgtest::Harness hs(o);
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("grad", gradient());
    auto* s = eng::Sprite::create("grad");
    s->setScale(40);
    // This is the centre of the 1024 by 768 design, which lands on (160, 120) in the 320 by 240
    // shot; (10, 10) lies outside the scaled sprite.
    s->setPosition(512, 384);
    screen->addChild(s);
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    std::string path = hs.saveShot("roundtrip.png");
    eng::Image back = eng::Image::loadPNG(path);
    ASSERT_EQ(back.width, 320);
    ASSERT_EQ(back.height, 240);
    EXPECT_EQ(back.rgba, shot.rgba);
    EXPECT_NE(shot.pixel(160, 120), shot.pixel(10, 10)) << "the picture is drawn";
}

}  // namespace

// The reference comparison every screenshot test goes through: the renderer's rounding passes, a
// changed part of the screen fails, and so does a picture with no reference.
namespace refs {
eng::Image picture;   // statics: the failure-expecting macros see no locals

eng::Image stripes() {
    eng::Image img = solid(64, 48, {250, 240, 230, 255});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((x / 8 + y / 8) % 2) {
                uint8_t* p = img.at(x, y);
                p[0] = 40, p[1] = 90, p[2] = 200;
            }
    return img;
}
}  // namespace refs

TEST(References, RoundingPassesAChangedBlockAndAMissingReferenceFail) {
    const std::string dir = (std::filesystem::temp_directory_path() / "mg-refs").string();
    refs::picture = refs::stripes();
    mgtest::checkReference(refs::picture, "stripes.png", dir + "/stripes.png");   // writes it when updating
    const char* updating = std::getenv("MG_UPDATE_REFERENCES");
    // Copied into a string because unsetenv may invalidate the pointer getenv returned.
    const std::string restore = updating ? updating : "";
    unsetenv("MG_UPDATE_REFERENCES");   // the rest compares even while the references are remade
    // Flipping the low three bits moves green from 240 to 247 or from 90 to 93, a change the
    // comparison has to tolerate.
    for (int y = 0; y < refs::picture.height; ++y)
        for (int x = 0; x < refs::picture.width; ++x) refs::picture.at(x, y)[1] ^= 7;   // off by a few levels
    mgtest::checkReference(refs::picture, "stripes.png", dir + "/stripes.png");
    // The top left cell has the base colour, so its red drops from 250 to 0 on 64 of 3072 pixels,
    // about 2 percent.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) refs::picture.at(x, y)[0] = 0;   // one changed block
    // The macro cannot see the local dir either, which is why the output path is a literal.
    EXPECT_NONFATAL_FAILURE(mgtest::checkReference(refs::picture, "stripes.png", "/tmp/mg-refs/stripes.png"),
                            "differs from its reference");
    EXPECT_NONFATAL_FAILURE(mgtest::checkReference(refs::picture, "never-made.png", "/tmp/mg-refs/never-made.png"),
                            "no reference picture");
    if (!restore.empty()) setenv("MG_UPDATE_REFERENCES", restore.c_str(), 1);
}
