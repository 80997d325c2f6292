// Spoilt and hostile picture files, kept small in tests/robust/pictures/: a PNG cut inside a text
// chunk (which kept libpng reading past the file's end for ever), a real picture cut inside its
// comment, a GIF whose frames claim 4 GB, files that start like a WebP and hold an SVG (which the
// library's own guess of the format read as one, taking 655 MB or leaking): each is refused from its
// structure before a decoder sees it, shows as a placeholder of the picture's known size, and the game
// plays on, on the drawing pad too.
#include "activities/pad_fixture.h"
#include "media/media_fixture.h"

#include <engine/files.h>
#include <engine/image.h>
#include <engine/menu.h>
#include <engine/texture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& name) {
    std::ifstream in(fs::path(MG_TEST_SOURCE_DIR) / "tests/robust/pictures" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(v) + le16(v >> 16); }

// A GIF of a 1 x 1 first frame and a second frame claiming 63743 x 64255: the limit holds for every frame.
std::string gifWithAHugeSecondFrame() {
    const std::string frame1 = "," + le16(0) + le16(0) + le16(1) + le16(1) + std::string("\0\x02\x02\x44\x01\0", 6);
    const std::string frame2 = "," + le16(0) + le16(0) + le16(63743) + le16(64255) + std::string("\0\x02\x02\x44\x01\0", 6);
    return "GIF89a" + le16(1) + le16(1) + std::string("\0\0\0", 3) + frame1 + frame2 + ";";
}

// A WebP whose every chunk fits and whose lossless header says 9 x 9, holding an SVG instead of pixels:
// it passes the walk and is then read as the WebP it claims to be, never as an SVG.
std::string webpHoldingAnSvg() {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12000\" height=\"12000\"></svg>";
    std::string vp8l = std::string("\x2f\x08\x02\x00\x00", 5) + svg;   // 9 x 9
    if (vp8l.size() % 2) vp8l += ' ';
    const std::string body = "WEBPVP8L" + le32(uint32_t(vp8l.size())) + vp8l;
    return "RIFF" + le32(uint32_t(body.size())) + body;
}

struct Spoilt {
    const char* file;
    std::string bytes;
    const char* said;
};

std::vector<Spoilt> spoiltPictures() {
    return {
        {"cut-text-chunk.png", fixture("cut-text-chunk.png"), "its tEXt chunk runs past the end of the file"},
        {"cut-comment.png", fixture("cut-comment.png"), "its tEXt chunk runs past the end of the file"},
        {"huge-second-frame.gif", fixture("huge-second-frame.gif"), "its frame 1 states 0 x 0 pixels"},
        {"second-frame.gif", gifWithAHugeSecondFrame(), "its frame 2 claims 63743 x 64255 pixels"},
        {"svg-inside.webp", fixture("svg-inside.webp"), "it is cut short"},
        {"svg-leak.webp", fixture("svg-leak.webp"), "it is cut short"},
        {"svg-as-webp.webp", webpHoldingAnSvg(), "broken picture \"svg-as-webp.webp\""},
    };
}

using SpoiltPictures = mediatest::MediaTest;

// Every one is refused with its reason, by the texture cache and by the drawing pad's read alike.
TEST_F(SpoiltPictures, AreRefusedFromTheirStructureAndShowAsPlaceholders) {
    for (const Spoilt& s : spoiltPictures()) {
        ASSERT_FALSE(s.bytes.empty()) << s.file;
        put(s.file, s.bytes);
        eng::Texture* t = eng::TextureCache::get().load(s.file);
        EXPECT_TRUE(t->isPlaceholder()) << s.file;
        EXPECT_GT(logMentions(s.said), 0) << s.file << ": " << (eng::logLines().empty() ? "" : eng::logLines().back());
        EXPECT_TRUE(eng::Image::loadPNG(path(s.file)).empty()) << s.file;
    }
}

// A placeholder keeps the size the picture is known to have: a spoilt or missing copy of a pack picture
// stays as large as the picture (the play button 200 x 200, the bicycle's cart 125 x 92, the main
// background 1024 x 768), so a button keeps its place under the finger; a picture of no known size is
// the small checker.
TEST_F(SpoiltPictures, APlaceholderTakesThePicturesKnownSize) {
    put("Main_play.png", fixture("cut-text-chunk.png"));
    put("Bicycle_Cart.png", fixture("svg-inside.webp"));
    put("main_bg.png", "not a picture at all");
    struct Known {
        const char* name;
        int w, h;
    };
    for (const Known& k : {Known{"Main_play.png", 200, 200}, Known{"Bicycle_Cart.png", 125, 92},
                           Known{"main_bg.png", 1024, 768}, Known{"no such picture.png", 32, 32}}) {
        eng::Texture* t = eng::TextureCache::get().load(k.name);
        EXPECT_TRUE(t->isPlaceholder()) << k.name;
        EXPECT_EQ(t->width(), k.w) << k.name;
        EXPECT_EQ(t->height(), k.h) << k.name;
    }
    auto* item = eng::MenuItemImage::create("Main_play.png", "Main_play.png");
    EXPECT_EQ(item->contentSize().width, 200);
}

// The drawing pad opens over a spoilt "Image_Save.png" as over none, and plays on.
using SpoiltPhoto = mgtest::PadTest;

TEST_F(SpoiltPhoto, ThePadOpensOverASpoiltPhotoAndPlaysOn) {
    const std::string photo = eng::Files::get().writablePath("Image_Save.png");
    Design_Lanscape* p = openPad();
    ASSERT_NE(p, nullptr);
    for (const Spoilt& s : spoiltPictures()) {
        ASSERT_TRUE(eng::Files::write(photo, s.bytes));
        tapNode(p->homeButton());
        h().step(2.1f);
        p = padFromBooth();
        ASSERT_NE(p, nullptr) << s.file;
        EXPECT_EQ(p->background()->pictureName(), "level_bg.png") << s.file;
        press(pad::PaintButton);
        EXPECT_EQ(h().screenAs<Design_Lanscape>(), p) << s.file;
    }
}

}  // namespace
