// A large texture let go is filled again for the next picture of its size: that picture shows whole,
// and a renderer made since never receives the old renderer's textures.
#include "media_fixture.h"

#include <engine/sprite.h>

// Whether a spare waits: the engine's private header.
#include "texture_internal.h"

namespace {

using namespace mediatest;
using eng::Image;
using eng::Strong;

using SpareTextureTest = MediaTest;

// A full-screen picture drawn once, then dropped from the cache and from every node.
void showAndDrop(MediaHarness& h, eng::Scene* scene, const std::string& key, eng::Color4 c) {
    solidPicture(key, 1024, 768, c);
    auto* s = eng::Sprite::create(key);
    s->setPosition(512, 384);
    scene->addChild(s);
    h.frames(1);
    s->removeFromParent();
    eng::TextureCache::get().remove(key);
    h.frames(1);   // the release pool lets the texture go
}

TEST_F(SpareTextureTest, TheNextPictureOfTheSameSizeShowsWholeInItsOwnColours) {
    struct Case { const char* what; bool reboot; };
    for (Case c : {Case{"same renderer", false}, Case{"after a new renderer", true}}) {
        SCOPED_TRACE(c.what);
        showAndDrop(*h, scene, "red", {255, 0, 0, 255});
        EXPECT_TRUE(eng::TextureInternal::hasSpare(1024, 768));
        if (c.reboot) {
            h->reboot();
            runNewScene();
            EXPECT_FALSE(eng::TextureInternal::hasSpare(1024, 768));
        }
        // Half of it blue, half green, so a stale band of the old picture would show.
        Image img;
        img.width = 1024;
        img.height = 768;
        img.rgba.resize(size_t(img.width) * img.height * 4);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                uint8_t* p = img.at(x, y);
                p[0] = 0, p[1] = y < 384 ? 0 : 255, p[2] = y < 384 ? 255 : 0, p[3] = 255;
            }
        eng::TextureCache::get().add("blue-green", img);
        auto* s = eng::Sprite::create("blue-green");
        const Image shot = renderAlone(s);
        EXPECT_EQ(shot.pixel(shot.width / 2, 200), 0x0000FFFFu);
        EXPECT_EQ(shot.pixel(shot.width / 2, shot.height - 200), 0x00FF00FFu);
        EXPECT_EQ(shot.pixel(shot.width - 5, shot.height - 5), 0x00FF00FFu);
        eng::TextureCache::get().remove("blue-green");
        h->frames(1);
    }
}

}  // namespace
