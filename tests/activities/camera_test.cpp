// The photo booth played as a child plays it: the camera button and its squash, the photo half a second
// later with the flash, the picture saved for the drawing pad (with the photo frame, without the camera,
// the coin counter and the buttons), the photo's flight, the touch that clears it, the next button's
// capture, the 50-coin lock and its coin popup, and the back key.
#include "meal_fixture.h"

#include "activities/Design_Lanscape.h"
#include "frame/GameState.h"
#include "popups/Shop_Popup.h"

#include <engine/files.h>
#include <engine/picture_writer.h>
#include <engine/texture.h>

#include <cmath>

using mgtest::MealTest;

namespace {

constexpr eng::Vec2 kAway{7878787, 787877};   // where a cleared photo goes

class CameraTest : public MealTest {
protected:
    Camera_View* openBooth() {
        Camera_View* c = openCamera();
        EXPECT_NE(c, nullptr);
        if (c) h().step(2.0f);
        return c;
    }
    // A photo taken by the camera button and flown all the way to its place.
    eng::Sprite* photoLanded(Camera_View* c) {
        tapNode(c->cameraButton());
        h().step(4.5f);
        return c->photo();
    }
    // Largest difference of the three colour channels at a pixel counted from the top left.
    static int difference(const eng::Image& a, const eng::Image& b, int x, int y) {
        const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
        int d = 0;
        for (int s = 8; s < 32; s += 8) d = std::max(d, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
        return d;
    }
    static int mismatches(const eng::Image& a, const eng::Image& b) {
        int n = 0;
        for (int y = 0; y < 768; y += 8)
            for (int x = 0; x < 1024; x += 8) n += difference(a, b, x, y) > 8;
        return n;
    }
    // A design point as a pixel counted from the top left.
    static std::pair<int, int> pixelOf(eng::Vec2 p) { return {int(std::lround(p.x)), 768 - int(std::lround(p.y))}; }
};

TEST_F(CameraTest, TheCameraButtonSquashesAndThePhotoComesHalfASecondLaterWithTheFlash) {
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->photoState(), camera::NoPhoto);
    h().clearSounds();
    press(centreOf(c->cameraButton()));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Screen shot.mp3"});
    h().frames(2);
    EXPECT_GT(c->cameraButton()->scaleX(), 1.0f) << "the first squash widens it";
    EXPECT_EQ(c->cameraButton()->scaleY(), 1.0f);
    h().frames(5);
    EXPECT_GT(c->cameraButton()->scaleY(), 1.0f) << "the second makes it taller";
    release(centreOf(c->cameraButton()));

    h().step(0.25f);
    EXPECT_EQ(c->photo(), nullptr) << "not yet at 0.4 s";
    EXPECT_FALSE(std::filesystem::exists(savedPicture()));
    h().step(0.15f);
    ASSERT_NE(c->photo(), nullptr) << "taken 0.5 s after the touch";
    EXPECT_EQ(c->photoState(), camera::PhotoShown);
    EXPECT_EQ(c->cameraButton()->scaleX(), 1.0f) << "the squash is over";
    EXPECT_EQ(c->backdrop()->opacity(), 255);
    EXPECT_FALSE(c->photoFrame()->isVisible()) << "the frame shows only in the picture";
    EXPECT_GT(c->flash()->opacity(), 0) << "the flash is fading in";
    h().step(0.5f);
    EXPECT_EQ(c->flash()->opacity(), 0) << "and out again after 0.5 s";
}

TEST_F(CameraTest, TheSavedPictureHoldsThePhotoFrameButNotTheCameraTheCoinsOrTheButtons) {
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(eng::Files::write(savedPicture().string(), "an older picture"));
    const eng::Image plain = h().screenshot();

    c->takePhoto();
    const eng::Image saved = eng::Image::loadPNG(savedPicture().string());
    ASSERT_EQ(saved.width, 1024);
    ASSERT_EQ(saved.height, 768);
    // Colour type 2 in the header: RGB, no alpha channel.
    const std::string bytes = eng::Files::read(savedPicture().string()).value_or("");
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(int(uint8_t(bytes[25])), 2);
    EXPECT_FALSE(std::filesystem::exists(savedPicture().string() + ".part")) << "no temporary file is left";
    // Kept under its key, for the drawing pad.
    eng::Texture* kept = eng::TextureCache::get().find("key_name");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width(), 1024);
    EXPECT_EQ(kept->height(), 768);
    // Shown again after the capture.
    for (eng::Node* n : std::initializer_list<eng::Node*>{c->cameraButton(), c->coins(), c->nextButton(), c->homeButton()})
        EXPECT_TRUE(n->isVisible());

    // The same frame drawn by hand with the photo frame and without the things a child presses is the
    // saved picture.
    c->photo()->setVisible(false);
    c->backdrop()->setOpacity(0);
    c->photoFrame()->setVisible(true);
    for (eng::Node* n : std::initializer_list<eng::Node*>{c->cameraButton(), c->coins(), c->nextButton(), c->homeButton()})
        n->setVisible(false);
    const eng::Image by_hand = h().screenshot();
    EXPECT_LT(mismatches(saved, by_hand), 20);
    // The frame's border is in it and not on the plain screen.
    for (auto [x, y] : {std::pair{16, 384}, {512, 16}, {1008, 384}, {512, 752}})
        EXPECT_GT(difference(saved, plain, x, y), 8) << "the photo frame at " << x << "," << y;
    // The camera button, the coin counter's coins and the next and home buttons are on the plain screen only.
    for (eng::Node* n : std::initializer_list<eng::Node*>{c->cameraButton(), c->nextButton(), c->homeButton()}) {
        const auto [x, y] = pixelOf(h().worldPosition(n));
        EXPECT_GT(difference(saved, plain, x, y), 8) << "at " << x << "," << y;
    }
    EXPECT_GT(mismatches(plain, by_hand), mismatches(saved, by_hand) + 20) << "the coin counter is left out too";
}

TEST_F(CameraTest, ThePhotoFliesOutFlipsAndHangsBesideTheTable) {
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    c->takePhoto();
    eng::Sprite* photo = c->photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->texture(), eng::TextureCache::get().find("key_name"));
    EXPECT_EQ(photo->position(), (eng::Vec2{300, 234}));
    EXPECT_FLOAT_EQ(photo->scale(), 0.13f);
    EXPECT_EQ(photo->zOrder(), 1040);
    EXPECT_EQ(particles(c, "Libbi_end10.plist"), 1);

    h().step(0.6f);
    EXPECT_EQ(photo->position(), (eng::Vec2{300, 234})) << "it waits 0.6 s";
    h().step(1.0f);
    EXPECT_NEAR(photo->position().x, 906.67f, 0.5f);
    EXPECT_NEAR(photo->position().y, 33.75f, 0.5f);
    EXPECT_NEAR(photo->rotation(), 32.0f, 0.01f) << "the turn is over after 1.5 s";
    h().step(1.0f);
    EXPECT_NEAR(photo->position().x, 645.33f, 0.5f);
    EXPECT_NEAR(photo->position().y, 384.0f, 0.5f);
    EXPECT_NEAR(photo->scale(), 0.75f, 0.01f);
    h().step(1.0f);
    EXPECT_NEAR(photo->position().x, 645.33f, 0.5f) << "and hangs there";
    EXPECT_EQ(c->backdrop()->opacity(), 255);
}

// The first touch after a photo, wherever it lands, puts the photo away and clears the backdrop; on the
// camera it also starts the next photo, which takes the first one's place.
struct AfterPhoto {
    const char* what;
    float after;   // seconds from the camera tap
    bool onCamera;
};
class CameraTouchTest : public CameraTest, public ::testing::WithParamInterface<AfterPhoto> {};

TEST_P(CameraTouchTest, TheFirstTouchAfterAPhotoClearsItAndOnTheCameraTakesTheNext) {
    const AfterPhoto& k = GetParam();
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    tapNode(c->cameraButton());
    h().step(k.after);
    eng::Weak<eng::Sprite> first = c->photo();
    ASSERT_TRUE(first);
    h().clearSounds();
    if (k.onCamera)
        tapNode(c->cameraButton());
    else
        h().tap(700, 700);
    EXPECT_EQ(first->position(), kAway) << "sent away at once";
    EXPECT_EQ(c->backdrop()->opacity(), 0);
    EXPECT_EQ(c->flash()->opacity(), 0);
    EXPECT_FALSE(c->photoFrame()->isVisible());
    h().step(0.2f);
    EXPECT_EQ(first->position(), kAway) << "and stays away";

    h().step(0.4f);
    EXPECT_EQ(h().effectPlayed("Screen shot.mp3"), k.onCamera);
    if (k.onCamera) {
        ASSERT_NE(c->photo(), nullptr);
        EXPECT_NE(c->photo(), first.get()) << "a new photo";
        EXPECT_FALSE(first) << "the first one has left the layer";
        EXPECT_EQ(c->backdrop()->opacity(), 255);
    } else {
        EXPECT_EQ(c->photo(), first.get()) << "no new photo";
        EXPECT_EQ(c->backdrop()->opacity(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, CameraTouchTest,
                         ::testing::Values(AfterPhoto{"TapWhileItFlies", 1.2f, false},
                                           AfterPhoto{"TapOnceItHangs", 4.5f, false},
                                           AfterPhoto{"CameraOnceItHangs", 4.5f, true},
                                           AfterPhoto{"CameraWhileItFlies", 1.2f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The frame's capture, as the next button makes it with no photo out: the buttons, the camera and the
// coin counter left out.
TEST_F(CameraTest, TheNextButtonsCaptureLeavesTheCameraTheButtonsAndTheCoinCounterOut) {
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    const auto byHand = [&](bool coins) {
        std::vector<eng::Node*> hidden{c->cameraButton(), c->nextButton(), c->homeButton()};
        if (!coins) hidden.push_back(c->coins());
        for (eng::Node* n : hidden) n->setVisible(false);
        const eng::Image im = h().screenshot();
        for (eng::Node* n : hidden) n->setVisible(true);
        return im;
    };
    ASSERT_TRUE(c->captureScreen());
    const eng::Image saved = eng::Image::loadPNG(savedPicture().string());
    ASSERT_EQ(saved.width, 1024);
    EXPECT_TRUE(c->cameraButton()->isVisible()) << "shown again";
    EXPECT_TRUE(c->coins()->isVisible()) << "shown again";
    EXPECT_LT(mismatches(saved, byHand(false)), 20);
    EXPECT_GT(mismatches(saved, byHand(true)), 20) << "no frozen coin counter in the picture";
    const auto [cx, cy] = pixelOf(h().worldPosition(c->cameraButton()));
    EXPECT_GT(difference(saved, h().screenshot(), cx, cy), 8) << "no camera button";
    // Handed to the pad in memory, under the photo's key.
    eng::Texture* kept = eng::TextureCache::get().find("key_name");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width(), 1024);
}

// Next pressed while a photo flies in or hangs over its black backdrop: the pad starts from that whole
// photo as the camera saved it, not from the backdrop with the small tilted photo on it, and stays so
// once the booth is gone; leaving the pad lets the photo go.
struct PhotoOut {
    const char* what;
    float after;   // seconds from the camera tap
};
class CameraNextTest : public CameraTest, public ::testing::WithParamInterface<PhotoOut> {};

TEST_P(CameraNextTest, NextWithAPhotoOutOpensThePadOnThatPhoto) {
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    tapNode(c->cameraButton());
    h().step(GetParam().after);
    ASSERT_TRUE(c->isPhotoShowing());
    ASSERT_EQ(c->backdrop()->opacity(), 255);
    eng::Texture* photo = c->photo()->texture();
    eng::Weak<Camera_View> booth = c;
    const eng::Image taken = eng::Image::loadPNG(savedPicture().string());
    ASSERT_EQ(taken.width, 1024);
    const std::string takenBytes = eng::Files::read(savedPicture().string()).value_or("");

    tapNode(c->nextButton());
    h().step(0.6f);
    auto* pad = h().screenAs<Design_Lanscape>();
    ASSERT_NE(pad, nullptr) << h().screenName();
    EXPECT_EQ(pad->background()->texture(), photo) << "the photo itself, handed over in memory";
    EXPECT_EQ(pad->background()->position(), (eng::Vec2{512, 384}));
    EXPECT_FLOAT_EQ(pad->background()->scale(), 1.0f);
    EXPECT_FLOAT_EQ(pad->background()->rotation(), 0.0f);
    eng::pictures::waitUntilWritten();
    EXPECT_EQ(eng::Files::read(savedPicture().string()).value_or(""), takenBytes) << "the file is that photo too";

    // What the pad shows is the photo, in its frame, where the tools leave it visible; no black backdrop.
    h().step(2.0f);
    const eng::Image shown = h().screenshot();
    for (auto [x, y] : {std::pair{16, 384}, {512, 16}, {300, 300}, {760, 420}, {512, 250}}) {
        EXPECT_LE(difference(shown, taken, x, y), 8) << "at " << x << "," << y;
        EXPECT_NE(shown.pixel(x, y) >> 8, 0u) << "not the backdrop, at " << x << "," << y;
    }
    EXPECT_FALSE(booth.get()) << "the booth is gone; the pad alone shows its photo";

    eng::Weak<eng::Texture> kept = photo;
    tapNode(pad->homeButton());
    h().step(2.1f);
    EXPECT_EQ(h().screenName(), "LevelSelection");
    EXPECT_FALSE(kept.get()) << "nothing keeps the photo once the pad is left";
    EXPECT_EQ(eng::TextureCache::get().find("key_name"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Photos, CameraNextTest,
                         ::testing::Values(PhotoOut{"WhileItFlies", 1.2f}, PhotoOut{"OnceItHangs", 4.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraTest, TheNextButtonLeavesAFreshPictureAndOpensTheDrawingPad) {
    Camera_View* c = openBooth();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(eng::Files::write(savedPicture().string(), "an older picture"));
    tapNode(c->nextButton());
    EXPECT_EQ(eng::Image::loadPNG(savedPicture().string()).width, 1024) << "captured before it leaves";
    h().step(0.6f);
    EXPECT_EQ(h().screenName(), "Design_Lanscape");
}

TEST_F(CameraTest, BehindItsFiftyCoinLockTooFewCoinsOpenTheCoinPopupOnTheOverlayStack) {
    h().store().setInt(keys::TotalCoinsInGame, 49);
    Camera_View* c = openCamera(false, [] { eng::Store::get().setInt(keys::TotalCoinsInGame, 49); });
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isLocked());
    h().step(2.1f);
    tapNode(c->lockItem());
    ASSERT_NE(c->coinPopup(), nullptr);
    EXPECT_EQ(gameState().overlays.top(), c->coinPopup());
    EXPECT_FALSE(h().store().getBool("isPurchase7"));

    h().back();
    EXPECT_EQ(c->coinPopup(), nullptr);
    h().store().setInt(keys::TotalCoinsInGame, 50);
    tapNode(c->lockItem());
    EXPECT_EQ(c->coinPopup(), nullptr);
    EXPECT_TRUE(h().store().getBool("isPurchase7"));
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
}

// The back key from 2.0 s after the entry: the coin popup closes first, a picker opened inside it closes
// alone, and with nothing open the child goes back to level selection.
struct Open {
    const char* what;
    bool popup, picker;
};
class CameraBackKeyTest : public CameraTest, public ::testing::WithParamInterface<Open> {};

TEST_P(CameraBackKeyTest, TheBackKeyClosesThePickerInThePopupThenThePopupThenLeaves) {
    const Open& k = GetParam();
    Camera_View* c = openCamera(false, [] { eng::Store::get().setInt(keys::TotalCoinsInGame, 0); });
    ASSERT_NE(c, nullptr);
    h().step(2.1f);
    eng::Weak<eng::Node> popup;
    if (k.popup) {
        tapNode(c->lockItem());
        popup = c->coinPopup();
        ASSERT_TRUE(popup);
        h().step(0.7f);
    }
    eng::Weak<eng::Node> picker;
    if (k.picker) {
        auto* shop = static_cast<Shop_Popup*>(popup.get());
        tapNode(shop->rowItem(1));
        picker = shop->openPicker();
        ASSERT_TRUE(picker);
        EXPECT_EQ(gameState().overlays.top(), picker.get());
    }

    h().back();
    if (!k.popup) {
        EXPECT_EQ(h().screenName(), "LevelSelection");
        return;
    }
    EXPECT_EQ(h().screen(), c);
    if (k.picker) {
        EXPECT_FALSE(picker) << "the picker closes";
        EXPECT_TRUE(popup) << "the popup stays for this press";
        EXPECT_EQ(gameState().overlays.top(), popup.get());
        h().back();
    }
    EXPECT_FALSE(popup) << "the popup closes";
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    EXPECT_EQ(h().screen(), c);
    h().back();
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

INSTANTIATE_TEST_SUITE_P(Open, CameraBackKeyTest,
                         ::testing::Values(Open{"Nothing", false, false}, Open{"CoinPopup", true, false},
                                           Open{"PickerInsideTheCoinPopup", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
